/*
 * Reads the JSON catalog files into a ContentData and gathers every problem instead of stopping at
 * the first. ReadCatalog does the work common to all files and calls a lambda for the fields of
 * one kind. Each catalog leaves its ids in a KnownIds, which later catalogs check their references
 * against, so parcel kinds are read before office kinds and office kinds before locations. Checks
 * that span entries or catalogs follow once the files are read. Check and Load both go through
 * Read: one answers the report, the other throws it if it is not empty.
 */
#include "catalogs/ContentLoader.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

using Json = nlohmann::json;

// The ids in use in one catalog, each with the path of its entry. References into a catalog are
// checked only when every entry's id could be read: a reference into a file that is broken already
// would otherwise be reported a second time.
struct KnownIds {
    // Keyed by id; the path of the first entry with an id stays here, so a duplicate can name the
    // entry it clashes with.
    std::map<int, std::string> entries;
    // Starts as false, so a catalog whose file could not be parsed never makes a reference look
    // wrong.
    bool complete = false;

    // True only for a proven miss. With ids {1, 2} and `complete` set, 3 is lacking; with one
    // unreadable id in the catalog, 3 may be that entry and passes.
    bool Lacks(int id) const { return complete && !entries.contains(id); }
};

// The order matters: the index of the name found is cast to OfficeSide, so a new side has to stand
// here at the position of its enum value.
constexpr std::array<std::string_view, 2> SideNames = {"Left", "Right"};

// A required template name must name something; an optional one may be left empty.
void ReadCommonFields(JsonObjectReader& reader, TypeData& item, Presence templateName) {
    // An unreadable value becomes an empty string so that the rest of the entry can still be read
    // and its problems reported in the same run.
    item.name = reader.Text("name", TextRule::NonEmpty).value_or("");
    const TextRule rule = templateName == Presence::Required ? TextRule::NonEmpty : TextRule::AnyText;
    item.templateName = reader.Text("templateName", rule, templateName).value_or("");
}

// A sprite is looked up by name below the sprites folder: letters, digits, '_', '-', '.' and '/'
// between parts, never a part "..", never from the root.
bool IsSpriteName(const std::string& name) {
    // The empty test comes first because front() and back() need at least one character. A
    // backslash is not in the allowed set, so '/' is the only separator that passes.
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./") !=
            std::string::npos) {
        return false;
    }
    // ".." is refused only as a whole part: alone, at the start, in the middle or at the end.
    // "icons/../coin" fails, while "icons/a..b" passes. rfind with position 0 looks only at the
    // start of the name.
    return name != ".." && name.find("//") == std::string::npos &&
           name.rfind("../", 0) == std::string::npos && name.find("/../") == std::string::npos &&
           !name.ends_with("/..");
}

// Answers the icon name, or an empty string when the value is missing, empty or no sprite name.
std::string ReadIcon(JsonObjectReader& reader, ContentProblemSink& sink) {
    std::string icon = reader.Text("icon", TextRule::NonEmpty).value_or("");
    // An empty string here means that Text gave no value, so the name check is left out and one
    // fault does not bring a second message.
    if (!icon.empty() && !IsSpriteName(icon)) {
        sink.Add(reader.PathOf("icon"), fmt::format("expected a sprite name (letters, digits, '_', '-', '.', "
                                                    "parts joined by '/', no \"..\"), found {}",
                                                    DescribeJson(icon)));
        return "";
    }
    return icon;
}

// Checks a reference to an entry of another catalog.
void CheckReference(int id, const KnownIds& known, std::string_view what, std::string_view catalog,
                    const std::string& path, ContentProblemSink& sink) {
    if (known.Lacks(id)) {
        sink.Add(path, fmt::format("{} {} does not exist, expected an id of {}", what, id, catalog));
    }
}

void CheckCurrentId(std::optional<int> currentId, int highestId, const std::string& path,
                    ContentProblemSink& sink) {
    // `currentId` is the last id handed out, so it may not be below an id in use: with highest id
    // 7, a value of 4 is reported, while 7 or 12 passes. An unreadable `currentId` is not
    // compared.
    if (currentId && *currentId < highestId) {
        sink.Add(path, fmt::format("expected at least {} (the highest id in use), found {}", highestId,
                                   *currentId));
    }
}

// Reads one catalog file. `readFields` reads the entry's own fields after id, name and template name.
template <class TItem, class ReadFields>
std::optional<CatalogData<TItem>> ReadCatalog(const std::filesystem::path& file, Presence templateName,
                                              std::vector<ContentProblem>& problems, KnownIds& knownIds,
                                              ReadFields readFields) {
    // The sink adds to the shared list of problems under this file's name, so the problems of all
    // catalogs end up in one list in reading order.
    ContentProblemSink sink(file.string(), problems);
    const std::optional<Json> document = ParseJsonFile(file, sink);
    if (!document) {
        return std::nullopt;
    }
    JsonObjectReader root(*document, "", sink);
    // Without an object at the top there is nothing to read, and `knownIds` stays incomplete, so
    // references into this catalog are not checked.
    if (!root.IsObject()) {
        return std::nullopt;
    }
    CatalogData<TItem> catalog;
    const std::optional<int> currentId = root.Int("currentId", 0);
    const Json* items = root.Array("items");
    root.ReportUnknownKeys();
    // An array is taken as complete until an entry without a readable id shows up. An empty array
    // stays complete, so every reference into it is reported.
    knownIds.complete = items != nullptr;
    int highestId = 0;
    for (std::size_t index = 0; items != nullptr && index < items->size(); ++index) {
        JsonObjectReader reader((*items)[index], JsonPath("/items", index), sink);
        TItem item;
        // Ids start at 1, which leaves 0 free to mean "none" in fields that hold a reference.
        const std::optional<int> id = reader.Int("id", 1);
        ReadCommonFields(reader, item, templateName);
        readFields(reader, item, sink);
        reader.ReportUnknownKeys();
        // Tested only after all fields were read, so that an entry with a bad id still gets its
        // other problems reported. The entry is then dropped, which shifts the later ones:
        // `catalog.items` positions no longer match the file.
        if (!id) {
            knownIds.complete = false;
            continue;
        }
        // On a duplicate, emplace changes nothing and `existing` points to the earlier entry. If
        // items 0 and 3 both have id 5, the problem is put at item 3 and names "/items/0". The
        // duplicate still joins the items.
        const auto [existing, added] = knownIds.entries.emplace(*id, reader.Path());
        if (!added) {
            sink.Add(reader.PathOf("id"), fmt::format("id {} is already used by {}", *id, existing->second));
        }
        item.id = *id;
        highestId = std::max(highestId, *id);
        catalog.items.push_back(std::move(item));
    }
    CheckCurrentId(currentId, highestId, root.PathOf("currentId"), sink);
    // Falls back to the highest id read, or 0 for an empty catalog, when the file gives no usable
    // value.
    catalog.currentId = currentId.value_or(highestId);
    return catalog;
}

// Reads the ids in file order, because the position decides an office's id in its location. Each
// element is checked on its own, so one bad element does not hide problems in the next.
std::vector<int> ReadOfficeList(JsonObjectReader& reader, const KnownIds& officeIds,
                                ContentProblemSink& sink) {
    std::vector<int> ids;
    const Json* list = reader.Array("officeTypes");
    if (list == nullptr) {
        return ids;
    }
    const std::string listPath = reader.PathOf("officeTypes");
    for (std::size_t index = 0; index < list->size(); ++index) {
        const std::string path = JsonPath(listPath, index);
        const std::optional<int> id = ReadJsonInt((*list)[index], path, 1, sink);
        if (!id) {
            continue;
        }
        CheckReference(*id, officeIds, "office kind", "OfficeTypesManager", path, sink);
        // The list is short, so a plain search through the ids read so far is enough. A repeated
        // id is still added after it is reported, which keeps the later positions in place.
        if (std::find(ids.begin(), ids.end(), *id) != ids.end()) {
            sink.Add(path,
                     fmt::format("office kind {} is listed twice, expected each office kind once", *id));
        }
        ids.push_back(*id);
    }
    // Counts the elements in the file, not the ids that could be read: six elements with one of
    // the wrong type give five ids, but no second problem about the number.
    if (list->size() != ContentLoader::OfficesPerLocation) {
        sink.Add(listPath, fmt::format("expected {} office kinds, found {}",
                                       ContentLoader::OfficesPerLocation, list->size()));
    }
    return ids;
}

// A fresh start opens location 1, so the catalog must have it.
void CheckFirstLocation(const std::optional<CatalogData<LocationTypeData>>& locations,
                        const std::filesystem::path& file, std::vector<ContentProblem>& problems) {
    // A catalog that could not be read is not also blamed for lacking its first location.
    if (!locations) {
        return;
    }
    const bool hasFirst = std::any_of(locations->items.begin(), locations->items.end(),
                                      [](const LocationTypeData& location) { return location.id == 1; });
    if (!hasFirst) {
        ContentProblemSink(file.string(), problems)
            .Add("/items", "expected a location with id 1, the location of a first start");
    }
}

// Locations, offices and parcels are built from templates registered under their entries' template
// names, so no two of them may share one: the second would replace the first.
void CheckTemplateNames(const std::filesystem::path& dir, const ContentData& content,
                        std::vector<ContentProblem>& problems) {
    // One map serves all three catalogs, so a clash between a location and an office is found as
    // well as one within a single file. It holds the first user of each name.
    std::map<std::string, std::string> users;
    const auto check = [&](std::string_view catalog, const auto& items) {
        const std::string file = ContentLoader::CatalogFile(dir, catalog).string();
        for (std::size_t index = 0; index < items.size(); ++index) {
            const std::string path = JsonPath(JsonPath("/items", index), "templateName");
            const std::string user = fmt::format("{} {}", catalog, path);
            // A name seen before stays with its first user. If location item 0 and office item 2
            // are both called "Depot", the problem is put in the office file and points back to
            // "LocationTypesManager /items/0/templateName".
            const auto [existing, added] = users.emplace(items[index].templateName, user);
            if (!added) {
                ContentProblemSink(file, problems)
                    .Add(path, fmt::format("the template name \"{}\" is already used by {}, expected a name "
                                           "of its own",
                                           items[index].templateName, existing->second));
            }
        }
    };
    check("LocationTypesManager", content.locationTypes.items);
    check("OfficeTypesManager", content.officeTypes.items);
    check("PostSubjectTypesManager", content.postSubjectTypes.items);
}

}  // namespace

ContentData ContentLoader::Read(const std::filesystem::path& dir, ContentReport& report) {
    std::vector<ContentProblem>& problems = report.problems;
    // The caller's report may already hold problems, so later code compares with this count
    // instead of asking for an empty list.
    const std::size_t before = problems.size();
    ContentData content;
    // Filled by ReadCatalog. The lambdas below hold some of these by reference and rely on them
    // being filled by an earlier call.
    KnownIds interfaceIds, levelIds, postSubjectIds, officeIds, locationIds;

    auto interfaces = ReadCatalog<InterfaceTypeData>(
        ContentLoader::CatalogFile(dir, "InterfaceTypesManager"), Presence::Required, problems, interfaceIds,
        [](JsonObjectReader& reader, InterfaceTypeData& item, ContentProblemSink&) {
            item.os = reader.Text("os", TextRule::AnyText).value_or("");
            item.model = reader.Text("model", TextRule::AnyText).value_or("");
            item.style = reader.Text("style", TextRule::AnyText).value_or("");
        });
    auto levels = ReadCatalog<LevelTypeData>(
        ContentLoader::CatalogFile(dir, "LevelTypesManager"), Presence::Optional, problems, levelIds,
        [](JsonObjectReader& reader, LevelTypeData& item, ContentProblemSink& sink) {
            item.icon = ReadIcon(reader, sink);
        });
    // Must stay ahead of the office catalog, whose entries refer to parcel kinds.
    auto postSubjects = ReadCatalog<PostSubjectTypeData>(
        ContentLoader::CatalogFile(dir, "PostSubjectTypesManager"), Presence::Required, problems,
        postSubjectIds, [](JsonObjectReader& reader, PostSubjectTypeData& item, ContentProblemSink& sink) {
            item.icon = ReadIcon(reader, sink);
        });
    auto offices = ReadCatalog<OfficeTypeData>(
        ContentLoader::CatalogFile(dir, "OfficeTypesManager"), Presence::Required, problems, officeIds,
        [&postSubjectIds](JsonObjectReader& reader, OfficeTypeData& item, ContentProblemSink& sink) {
            item.side = static_cast<OfficeSide>(reader.Choice("side", SideNames).value_or(0));
            item.postSubjectType = reader.Int("postSubjectType", 1).value_or(0);
            // 0 marks a reference that could not be read; it is skipped here because no entry can
            // have that id.
            if (item.postSubjectType != 0) {
                CheckReference(item.postSubjectType, postSubjectIds, "parcel kind", "PostSubjectTypesManager",
                               reader.PathOf("postSubjectType"), sink);
            }
        });
    // Kept in a variable because CheckFirstLocation reports against the same file.
    const std::filesystem::path locationFile = ContentLoader::CatalogFile(dir, "LocationTypesManager");
    auto locations = ReadCatalog<LocationTypeData>(
        locationFile, Presence::Required, problems, locationIds,
        [&officeIds](JsonObjectReader& reader, LocationTypeData& item, ContentProblemSink& sink) {
            item.icon = ReadIcon(reader, sink);
            item.accessLevel = reader.Int("accessLevel", 1, ContentLoader::MaxAccessLevel).value_or(1);
            item.officeTypes = ReadOfficeList(reader, officeIds, sink);
        });
    CheckFirstLocation(locations, locationFile, problems);

    // A catalog without a readable file becomes an empty one with current id 0, so callers need no
    // separate case for it.
    content.interfaceTypes = interfaces.value_or(CatalogData<InterfaceTypeData>{});
    content.levelTypes = levels.value_or(CatalogData<LevelTypeData>{});
    content.postSubjectTypes = postSubjects.value_or(CatalogData<PostSubjectTypeData>{});
    content.officeTypes = offices.value_or(CatalogData<OfficeTypeData>{});
    content.locationTypes = locations.value_or(CatalogData<LocationTypeData>{});
    // Entry positions match file positions only when every entry could be read.
    if (problems.size() == before) {
        CheckTemplateNames(dir, content, problems);
    }
    return content;
}

std::filesystem::path ContentLoader::CatalogFile(const std::filesystem::path& dir,
                                                 std::string_view catalogName) {
    return dir / "catalogs" / (std::string(catalogName) + ".json");
}

// Runs the same reading as Load and drops the content, so both judge a folder by the same rules.
ContentReport ContentLoader::Check(const std::filesystem::path& dir) {
    ContentReport report;
    Read(dir, report);
    return report;
}

ContentData ContentLoader::Load(const std::filesystem::path& dir) {
    ContentReport report;
    ContentData content = Read(dir, report);
    // Partly read content never leaves this method: a single problem is enough to throw, and the
    // exception takes over the whole report.
    if (!report.IsClean()) {
        throw ContentError(dir, std::move(report));
    }
    return content;
}

}  // namespace Velmora
