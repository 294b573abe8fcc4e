#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace Velmora::Platform {

class Animator;
class CanvasGroup;

// A window or panel of the interface. Shown, its object is active; hidden, inactive. Show and Hide
// play the object's Animator states showState and hideState when it has them (Show starts from
// the hide state, so "Hide" = {alpha 0, scale 0.9} and "Show" = {alpha 1, scale 1} make a fade and
// pop), else they are instant. A closing view stops catching presses at once (its object's
// CanvasGroup, added when missing, is the view's: it sets blocksRaycasts). Views react to the
// named interface events they list (UiSystem::Send), even while hidden; a view shown with
// closeOnBack joins the back stack, so the back event closes the most recently shown one.
class View : public Component {
public:
    std::vector<std::string> showEvents;
    std::vector<std::string> hideEvents;
    bool closeOnBack = true;
    std::string showState = "Show";
    std::string hideState = "Hide";

    Event<> OnShow;
    Event<> OnHide;

    void Show();
    void Hide();
    // Shown and not closing.
    bool IsOpen() const;
    bool AnswersShow(const std::string& name) const;
    bool AnswersHide(const std::string& name) const;

private:
    CanvasGroup& Group();
    Animator* AnimatorWith(const std::string& state) const;
    void FinishHide();

    bool _hiding = false;
};

}  // namespace Velmora::Platform
