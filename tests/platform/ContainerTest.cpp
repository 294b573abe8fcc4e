/*
 * Binds services to a container by interface, then checks resolving, injection and what happens
 * when a bound instance is destroyed. Client takes its service in Inject and counts Init calls, so
 * a test can see both halves of an injection.
 */
#include "platform/Container.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

struct IService {
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service : Component, IService {
    int value = 0;
    int Value() const override { return value; }
};
struct Client : Component {
    Ref<IService> service;
    int inits = 0;
    // TryResolve leaves the field empty when nothing is bound, where Resolve would throw.
    void Inject(Container& c) override { service = c.TryResolve<IService>(); }
    void Init() override { ++inits; }
};

using ContainerTest = Testing::TestWorld;

TEST_F(ContainerTest, SingleRefusesASecondBindingCachedRebinds) {
    Container container;
    auto& a = Make("a").AddComponent<Service>();
    auto& b = Make("b").AddComponent<Service>();
    a.value = 1;
    b.value = 2;
    container.BindSingle<IService>(&a);
    // The refusal applies to a second BindSingle; BindCached below replaces the same binding and
    // changes its scope.
    EXPECT_THROW(container.BindSingle<IService>(&b), std::logic_error);
    container.BindCached<IService>(&b);
    EXPECT_EQ(container.Resolve<IService>()->Value(), 2);
    EXPECT_EQ(container.ScopeOf<IService>(), BindingScope::Cached);
}

TEST_F(ContainerTest, InjectionFillsFieldsAndRunsInitEachTime) {
    Container container;
    auto& client = Make("c").AddComponent<Client>();
    container.Inject(client);
    EXPECT_FALSE(client.service);  // optional field stays empty
    auto& service = Make("s").AddComponent<Service>();
    container.BindCached<IService>(&service);
    // A second injection picks up the service bound since the first and runs Init again, giving 2.
    container.Inject(client);
    EXPECT_TRUE(client.service);
    EXPECT_EQ(client.inits, 2);
    // Client was injected but not bound, so it cannot be resolved.
    EXPECT_THROW(container.Resolve<Client>(), std::logic_error);
}

TEST_F(ContainerTest, AResolvedHandleToADestroyedInstanceIsEmpty) {
    Container container;
    auto& service = Make("s").AddComponent<Service>();
    container.BindSingle<IService>(&service);
    world->DestroyImmediate(service.Owner());
    // The binding is still in place, but the handle it yields tests as empty.
    EXPECT_FALSE(container.TryResolve<IService>());
}

}  // namespace
}  // namespace Velmora::Platform
