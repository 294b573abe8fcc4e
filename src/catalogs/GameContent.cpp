/*
 * Reads a whole data folder into a GameContent: the catalogs first, then the interface files, the
 * layouts and the advertising settings, all adding to one report. The catalogs come first because
 * their locations decide which layout files are looked for, and their interface variants are
 * matched with the interface files. That matching runs only when both sides were read without a
 * problem. Load wraps Read and throws if the report holds anything.
 */
#include "catalogs/GameContent.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "catalogs/ContentError.h"
#include "catalogs/ContentLoader.h"
#include "catalogs/JsonReader.h"

namespace Velmora {

namespace {

// The interface files of the folder, each read on its own. A missing folder is one problem.
// Answers whether every file could be read, which the checks of references need.
// `sources` gets the file of each interface read.
bool ReadInterfaces(const std::filesystem::path& dir, std::vector<ContentProblem>& problems,
                    std::vector<std::shared_ptr<const InterfaceData>>& interfaces,
                    std::vector<std::filesystem::path>& sources) {
    const std::filesystem::path folder = dir / GameContent::InterfaceFolder;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop ends and
    // the error is reported below. Only the folder itself is listed, not its subfolders.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // The comparison is exact, so "Phone.JSON" is passed over, as are files of other kinds.
        if (entry->path().extension() == ".json") {
            files.push_back(entry->path());
        }
    }
    // An error partway through the listing counts like a missing folder: the files found up to
    // then are not read, since the list may be incomplete.
    if (error || files.empty()) {
        ContentProblemSink(folder.string(), problems)
            .Add("", "expected a folder with one JSON file per interface template" +
                         (error ? ", found none: " + error.message() : std::string(", found none")));
        return false;
    }
    // Directory listings come in no fixed order. Sorting makes the report and the order of
    // `interfaces` repeatable, and settles which of two files with one template name is kept.
    std::sort(files.begin(), files.end());
    bool complete = true;
    for (const std::filesystem::path& file : files) {
        ContentProblemSink sink(file.string(), problems);
        std::optional<InterfaceData> data = InterfaceData::Read(file, sink);
        // One unreadable file does not stop the others from being read, but it makes the set
        // incomplete.
        if (!data) {
            complete = false;
            continue;
        }
        // Compares with the files accepted so far. If a.json and b.json both name the template
        // "Phone", a.json is kept and b.json gets the problem.
        const auto same = std::find_if(interfaces.begin(), interfaces.end(), [&](const auto& other) {
            return other->TemplateName() == data->TemplateName();
        });
        if (same != interfaces.end()) {
            sink.Add("/templateName", fmt::format("the template name \"{}\" is already that of another "
                                                  "interface file, expected one file per template",
                                                  data->TemplateName()));
            complete = false;
            continue;
        }
        // Both lists grow together, so `sources[i]` is the file of `interfaces[i]`;
        // CheckInterfaceVariants relies on that.
        interfaces.push_back(std::make_shared<const InterfaceData>(*std::move(data)));
        sources.push_back(file);
    }
    return complete;
}

// Every interface variant needs the template of an interface file, and every file serves a variant.
void CheckInterfaceVariants(const std::filesystem::path& dir, const ContentData& catalogs,
                            const std::vector<std::shared_ptr<const InterfaceData>>& interfaces,
                            const std::vector<std::filesystem::path>& sources,
                            std::vector<ContentProblem>& problems) {
    // The template names in quotes with commas between them, e.g. "Phone", "Tablet", used in each
    // message about an unknown name.
    std::string names;
    for (const auto& data : interfaces) {
        names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", data->TemplateName());
    }
    ContentProblemSink catalogSink(ContentLoader::CatalogFile(dir, "InterfaceTypesManager").string(),
                                   problems);
    const auto& variants = catalogs.interfaceTypes.items;
    // First direction: each variant of the catalog must find its template. Several variants may
    // share one template.
    for (std::size_t index = 0; index < variants.size(); ++index) {
        const std::string& name = variants[index].templateName;
        const bool found = std::any_of(interfaces.begin(), interfaces.end(),
                                       [&](const auto& data) { return data->TemplateName() == name; });
        if (!found) {
            catalogSink.Add(JsonPath(JsonPath("/items", index), "templateName"),
                            fmt::format("no interface file has the template name \"{}\", expected one of {}",
                                        name, names));
        }
    }
    // Second direction: a file that no variant uses is reported against that file, not against the
    // catalog.
    for (std::size_t index = 0; index < interfaces.size(); ++index) {
        const std::string& name = interfaces[index]->TemplateName();
        const bool used =
            std::any_of(variants.begin(), variants.end(),
                        [&](const InterfaceTypeData& variant) { return variant.templateName == name; });
        if (!used) {
            ContentProblemSink(sources[index].string(), problems)
                .Add("/templateName",
                     fmt::format("no interface variant of InterfaceTypesManager uses the template \"{}\"",
                                 name));
        }
    }
}

// The layout of every location of the catalog.
void ReadLayouts(const std::filesystem::path& dir, const ContentData& catalogs,
                 std::vector<ContentProblem>& problems, std::map<int, LocationLayout>& layouts) {
    // Goes by the catalog, so a layout file for an id that is not in it is not opened. When the
    // catalog has problems, the locations that could be read still get their layouts checked.
    for (const LocationTypeData& location : catalogs.locationTypes.items) {
        const std::filesystem::path file = LocationLayout::FileOf(dir, location.id);
        ContentProblemSink sink(file.string(), problems);
        std::error_code error;
        // With the error_code form a failed lookup answers false instead of throwing, so it is
        // reported as missing, and so is a folder of that name.
        if (!std::filesystem::is_regular_file(file, error)) {
            sink.Add("",
                     fmt::format("missing: location {} (\"{}\") of the location catalog has its layout here",
                                 location.id, location.name));
            continue;
        }
        std::optional<LocationLayout> layout = LocationLayout::Read(file, sink);
        if (!layout) {
            continue;
        }
        // Catches a file copied for another location without changing its id: the file for
        // location 3 that says 2 is reported and left out of `layouts`.
        if (layout->location != location.id) {
            sink.Add("/location", fmt::format("expected {}, the id of the location the file is named after, "
                                              "found {}",
                                              location.id, layout->location));
            continue;
        }
        layouts.emplace(location.id, *std::move(layout));
    }
}

}  // namespace

GameContent GameContent::Read(const std::filesystem::path& dir, ContentReport& report) {
    GameContent content;
    content.catalogs = ContentLoader::Read(dir, report);
    // Has to be taken before the interface files are read, as they add to the same report. It
    // looks at the whole report, so problems the caller passed in also turn off the variant check.
    const bool catalogsSound = report.IsClean();
    std::vector<std::filesystem::path> interfaceFiles;
    const bool interfacesRead = ReadInterfaces(dir, report.problems, content.interfaces, interfaceFiles);
    // References are checked only between files that could be read, so that one fault is reported
    // once, where it is.
    if (catalogsSound && interfacesRead) {
        CheckInterfaceVariants(dir, content.catalogs, content.interfaces, interfaceFiles, report.problems);
    }
    // Runs whatever the result of the steps above, so that one call reports as many problems as it
    // can.
    ReadLayouts(dir, content.catalogs, report.problems, content.layouts);
    content.ads = AdsContent::Read(dir, report);
    return content;
}

GameContent GameContent::Load(const std::filesystem::path& dir) {
    ContentReport report;
    GameContent content = Read(dir, report);
    // Throws for a problem from any step, so a caller of Load never gets content with missing
    // parts.
    if (!report.IsClean()) {
        throw ContentError(dir, std::move(report));
    }
    return content;
}

}  // namespace Velmora
