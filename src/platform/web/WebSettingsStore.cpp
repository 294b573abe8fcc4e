/*
 * Keeps the settings in memory and saves them to IndexedDB in the background, with localStorage as
 * a journal of changes not yet confirmed. Load has to come first: it starts an asynchronous read
 * whose JSON answer returns through an exported function, is decoded and parked under the database
 * name, and then `ready` runs. Open takes the parked values and builds the store on them. After
 * that, reads come from memory, setters collect pending changes, and Commit hands those to
 * JavaScript as one batch. Commit does not report whether the write worked; CommitFailing and
 * LastCommitError ask for that separately.
 */
#include "platform/web/WebSettingsStore.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include <emscripten.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace Velmora::Platform {
namespace {

// What a database read gave, kept until the game opens the store.
struct Loaded {
    WebSettingsStore::Values values;
    std::optional<SaveRecovery> recovery;
    std::optional<std::string> unusable;  // the reason the browser cannot keep a save at all
};

// One Load call waiting for its answer, found again by its token.
struct LoadRequest {
    std::string database;
    std::function<void()> ready;
};

// Results by database name, put here when a read answers and taken out by Open. With IndexedDB
// present, opening the same folder again therefore needs another Load.
std::map<std::string, Loaded>& LoadedStores() {
    static std::map<std::string, Loaded> stores;
    return stores;
}

std::map<int, LoadRequest>& Requests() {
    static std::map<int, LoadRequest> requests;
    return requests;
}

// Opens (or with `fresh`, first deletes) the database and reads every record. A record we did not
// write, a missing table or a database of another version moves the whole database aside first.
// clang-format off
EM_JS(void, ReadDatabase, (const char* nameText, int fresh, int token), {
    var name = UTF8ToString(nameText);
    var answered = false;
    function answer(result) {
        // Several error handlers can fire for one load. The first answer wins, so `ready` runs
        // once per token.
        if (answered) return;
        answered = true;
        var text = JSON.stringify(result);
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        // The C++ side parses the text during this call, and `ready` runs inside it too, so the
        // buffer can be freed as soon as it returns.
        Module["_TollbrookStoreLoaded"](token, copy);
        _free(copy);
    }
    function unusable(reason) { answer({values: [], aside: null, reason: null, unusable: String(reason)}); }
    if (typeof indexedDB === "undefined" || !indexedDB) { unusable("this browser keeps no IndexedDB"); return; }
    function valid(record) {
        if (!record || typeof record !== "object") return false;
        // The limits are those of a 32-bit signed integer, because FromRecord reads the value as
        // one: 2147483647 passes, 2147483648 does not.
        if (record.t === "i") return Number.isInteger(record.v) && record.v >= -2147483648 && record.v <= 2147483647;
        // JSON has no NaN or infinity, so Record writes them as these three strings.
        if (record.t === "f") return typeof record.v === "number" || record.v === "nan" || record.v === "inf" || record.v === "-inf";
        if (record.t === "s") return typeof record.v === "string";
        return false;
    }
    function stamp() {
        var d = new Date();
        function two(n) { return (n < 10 ? "0" : "") + n; }
        // getMonth counts from 0, hence the + 1. `two` returns a string, so adding it to the year
        // joins the digits and does not sum them: month 3 becomes 03.
        return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + "-" + two(d.getHours()) +
            two(d.getMinutes()) + two(d.getSeconds());
    }
    // The journal in localStorage holds every change whose transaction has not completed yet.
    // localStorage is written at once, even while the page is being closed, when the browser
    // aborts the transactions still open; the next load takes the changes from it.
    var journalKey = name + ":journal";
    function saveJournal(entry) {
        try {
            // An empty journal is removed, not stored as an empty list, so the next load finds
            // nothing to replay.
            if (entry.journal.size === 0) {
                localStorage.removeItem(journalKey);
            } else {
                localStorage.setItem(journalKey, JSON.stringify(Array.from(entry.journal, function(item) {
                    // The commit number is left out, since it means something only while this
                    // entry lives; the next load numbers its commits from 1 again.
                    return [item[0], item[1].record];
                })));
            }
            entry.journalFailing = false;
        } catch (error) {
            // Only the first failure of a run is logged; a write that works resets the flag above.
            if (!entry.journalFailing) console.warn("the changes of " + name + " cannot be kept in localStorage until they are saved: " + error);
            entry.journalFailing = true;
        }
    }
    function keepJournalAs(asideKey, text, why) {
        try {
            // The copy is written before the original is removed. If localStorage is full, setItem
            // throws and the original stays where it was.
            localStorage.setItem(asideKey, text);
            localStorage.removeItem(journalKey);
            console.error("the unsaved changes in " + journalKey + " " + why + "; they were kept as " + asideKey);
        } catch (error) {
            console.error("the unsaved changes in " + journalKey + " " + why + " and cannot be kept aside: " + error);
        }
    }
    function readJournal() {
        var text = null;
        try { text = localStorage.getItem(journalKey); } catch (error) { return []; }
        if (text === null) return [];
        var changes = null;
        try { changes = JSON.parse(text); } catch (error) { changes = null; }
        // Each change is a pair of key and record, and a null record means the key was deleted.
        // One bad pair rejects the whole journal, because a part of it could leave settings that
        // do not belong together.
        var good = Array.isArray(changes) && changes.every(function(change) {
            return Array.isArray(change) && change.length === 2 && typeof change[0] === "string" &&
                (change[1] === null || valid(change[1]));
        });
        if (!good) {
            keepJournalAs(journalKey + ".corrupt-" + stamp(), text, "are damaged and were not used");
            return [];
        }
        return changes;
    }
    // Changes made over a database that was damaged belong with it, not over a fresh save.
    function setJournalAside(asideName) {
        var text = null;
        try { text = localStorage.getItem(journalKey); } catch (error) { return []; }
        if (text !== null) keepJournalAs(asideName + ":journal", text, "belong to the damaged save");
        // The empty list tells the caller to replay nothing, whether or not a journal was found.
        return [];
    }
    function moveAside(reason, then) {
        // Copies the records into a second database and deletes the old one only when that copy's
        // transaction has completed. A read or write that fails before then ends in `unusable`
        // with the old data still in place. On success `then` starts over with the name of the
        // copy.
        var asideName = name + ".corrupt-" + stamp();
        // No version is given, so the database opens at whatever version it has; asking for 1
        // would fail again on a newer one.
        var bad = indexedDB.open(name);
        bad.onerror = function() { unusable("the damaged save cannot be read to keep it: " + bad.error); };
        bad.onsuccess = function() {
            var db = bad.result;
            var tables = Array.from(db.objectStoreNames);
            var records = [];
            function keep() {
                // An open connection would hold up the deletion that follows.
                db.close();
                var out = indexedDB.open(asideName, 1);
                // Keys from different tables may be equal, so the copy gets generated keys and
                // each record carries its old table and key inside it.
                out.onupgradeneeded = function() { out.result.createObjectStore("records", {autoIncrement: true}); };
                out.onerror = function() { unusable("the damaged save cannot be kept: " + out.error); };
                out.onsuccess = function() {
                    var kept = out.result;
                    var tx = kept.transaction("records", "readwrite");
                    records.forEach(function(record) { tx.objectStore("records").add(record); });
                    tx.oncomplete = function() {
                        kept.close();
                        var gone = indexedDB.deleteDatabase(name);
                        gone.onsuccess = function() { then(asideName, reason); };
                        gone.onerror = function() { unusable("the damaged save cannot be replaced: " + gone.error); };
                    };
                    tx.onabort = function() { unusable("the damaged save cannot be kept: " + tx.error); };
                };
            }
            // A transaction over no tables throws, so a database without tables goes straight to
            // the copy step.
            if (tables.length === 0) { keep(); return; }
            var tx = db.transaction(tables, "readonly");
            tables.forEach(function(table) {
                var keys = tx.objectStore(table).getAllKeys();
                var values = tx.objectStore(table).getAll();
                // Requests of one transaction finish in the order they were made, so the keys are
                // ready by now. Both lists are sorted by key, so index i names the same record in
                // each.
                values.onsuccess = function() {
                    for (var i = 0; i < values.result.length; ++i) {
                        records.push({table: table, key: keys.result[i], value: values.result[i]});
                    }
                };
            });
            tx.oncomplete = keep;
            tx.onabort = function() { db.close(); unusable("the damaged save cannot be read to keep it: " + tx.error); };
        };
    }
    function open(aside, reason) {
        var request = indexedDB.open(name, 1);
        request.onupgradeneeded = function() { request.result.createObjectStore("settings"); };
        request.onerror = function(event) {
            // VersionError means the stored version is above 1. The check on `aside` lets this
            // happen only on the first round, so a failing reopen ends in `unusable` and does not
            // loop.
            if (request.error && request.error.name === "VersionError" && !aside) {
                event.preventDefault();
                moveAside("another version of the game wrote it", open);
            } else {
                unusable(request.error);
            }
        };
        request.onsuccess = function() {
            var db = request.result;
            if (!db.objectStoreNames.contains("settings")) {
                db.close();
                if (aside) { unusable("a new save has no settings table"); } else { moveAside("it has no settings table", open); }
                return;
            }
            var tx = db.transaction("settings", "readonly");
            var keys = tx.objectStore("settings").getAllKeys();
            var values = tx.objectStore("settings").getAll();
            // Waiting for the transaction, not for the single requests, means both results are
            // complete when they are paired up.
            tx.oncomplete = function() {
                var list = [];
                for (var i = 0; i < keys.result.length; ++i) {
                    if (typeof keys.result[i] !== "string" || !valid(values.result[i])) {
                        db.close();
                        moveAside("it holds a record the game did not write", open);
                        return;
                    }
                    list.push([keys.result[i], values.result[i]]);
                }
                // Another tab that wants to delete or upgrade the database must wait for this
                // connection, so it gives way. Later commits here then fail to start a transaction
                // and go through the retry path.
                db.onversionchange = function() { db.close(); };
                // `retry` holds changes of failed commits, `written` the number of the last commit
                // that took each key, and `journal` each unconfirmed record with its commit
                // number. The numbers let a late result tell whether a newer commit has replaced
                // its values.
                var entry = {db: db, retry: new Map(), written: new Map(), commits: 0, failing: false,
                             journal: new Map(), journalFailing: false};
                entry.saveJournal = function() { saveJournal(entry); };
                Module.tollbrookStores = Module.tollbrookStores || new Map();
                Module.tollbrookStores.set(name, entry);
                // After a move aside the journal belongs to the old data, so it is set aside as
                // well and nothing is replayed.
                var replayed = aside ? setJournalAside(aside) : readJournal();
                if (replayed.length > 0) {
                    // The journal is newer than the database, so it wins. With a = 1 and b = 2
                    // stored and a journal of a = 5 and b = null, the game gets a = 5 and no b.
                    var merged = new Map(list);
                    replayed.forEach(function(change) {
                        if (change[1] === null) merged.delete(change[0]); else merged.set(change[0], change[1]);
                    });
                    list = Array.from(merged);
                    console.info(replayed.length + " changes that had not reached " + name + " were taken from " + journalKey);
                    // Written back at once, so the database catches up and the journal empties
                    // when the transaction completes. The entry must already be in the map,
                    // because the function looks it up by name.
                    Module.tollbrookWriteChanges(name, replayed);
                }
                answer({values: list, aside: aside || null, reason: reason || null, unusable: null});
            };
            tx.onabort = function() { db.close(); moveAside("it cannot be read: " + tx.error, open); };
        };
    }
    if (fresh) {
        var gone = indexedDB.deleteDatabase(name);
        gone.onsuccess = function() {
            // A journal left behind would be replayed over the new, empty database and bring old
            // settings back.
            try { localStorage.removeItem(journalKey); } catch (error) {}
            open(null, null);
        };
        gone.onerror = function() { unusable("the old save cannot be removed: " + gone.error); };
    } else {
        open(null, null);
    }
});
// clang-format on

// One readwrite transaction with every change, noted in the journal first. The changes of a
// failed transaction go again with the next commit, unless a later commit wrote those keys anew;
// they stay in the journal until a transaction with them completes.
// clang-format off
EM_JS(void, DefineWriteChanges, (), {
    Module.tollbrookWriteChanges = function(name, list) {
        var entry = Module.tollbrookStores && Module.tollbrookStores.get(name);
        if (!entry) return;
        // Failed changes go in first so that new ones replace them: a retry of a = 1 with a new a
        // = 2 sends a = 2.
        var changes = new Map(entry.retry);
        entry.retry = new Map();
        list.forEach(function(change) { changes.set(change[0], change[1]); });
        var commit = ++entry.commits;
        changes.forEach(function(record, key) {
            entry.written.set(key, commit);
            entry.journal.set(key, {record: record, commit: commit});
        });
        // This write is synchronous and comes before the transaction opens, so the changes survive
        // even if the page closes on the next line.
        entry.saveJournal();
        function failed(error) {
            changes.forEach(function(record, key) {
                // Suppose commits 3 and 4 both write one key and 3 fails. `written` says 4 for it,
                // so the old value is not queued and cannot overwrite the newer one.
                if (entry.written.get(key) === commit && !entry.retry.has(key)) entry.retry.set(key, record);
            });
            entry.lastError = "settings could not be saved to " + name + ": " + error;
            if (!entry.failing) console.error(entry.lastError + "; trying again with the next commit");
            entry.failing = true;
        }
        // Opening a transaction on a closed connection throws and raises no abort event, so the
        // catch leads to the same handling.
        try {
            var tx = entry.db.transaction("settings", "readwrite");
            var table = tx.objectStore("settings");
            changes.forEach(function(record, key) {
                if (record === null) table.delete(key); else table.put(record, key);
            });
            tx.oncomplete = function() {
                entry.journal.forEach(function(item, key) {
                    // A key that a later commit took while this one was running has a higher
                    // number and stays in the journal until its own commit completes.
                    if (item.commit === commit) entry.journal.delete(key);
                });
                entry.saveJournal();
                if (entry.failing && entry.retry.size === 0) console.info("settings are saved to " + name + " again");
                // An earlier commit may have failed while this one was under way. Its keys then
                // still wait in `retry`, and the store counts as failing until they get through.
                entry.failing = entry.retry.size > 0;
            };
            tx.onabort = function() { failed(tx.error); };
        } catch (error) {
            failed(error);
        }
    };
});

EM_JS(void, WriteChanges, (const char* nameText, const char* changesText), {
    Module.tollbrookWriteChanges(UTF8ToString(nameText), JSON.parse(UTF8ToString(changesText)));
});
// clang-format on

// clang-format off
EM_JS(int, HasIndexedDb, (), { return typeof indexedDB !== "undefined" && indexedDB ? 1 : 0; });

// A database that was never loaded has no entry and counts as not failing.
EM_JS(int, StoreFailing, (const char* nameText), {
    var entry = Module.tollbrookStores && Module.tollbrookStores.get(UTF8ToString(nameText));
    return entry && entry.failing ? 1 : 0;
});

EM_JS(char*, StoreLastError, (const char* nameText), {
    var entry = Module.tollbrookStores && Module.tollbrookStores.get(UTF8ToString(nameText));
    var text = entry && entry.lastError ? entry.lastError : "";
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

nlohmann::json Record(const WebSettingsStore::Value& value) {
    // JavaScript has one number type, so 1 and 1.0f would come back alike. The "t" tag keeps the
    // C++ type: the integer 5 becomes t = "i", v = 5.
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return {{"t", "i"}, {"v", *number}};
    }
    if (const auto* real = std::get_if<float>(&value)) {
        if (std::isnan(*real)) {
            return {{"t", "f"}, {"v", "nan"}};
        }
        if (std::isinf(*real)) {
            return {{"t", "f"}, {"v", *real > 0.0f ? "inf" : "-inf"}};
        }
        // Widening a float to double loses nothing, so narrowing it again in FromRecord gives the
        // same float.
        return {{"t", "f"}, {"v", static_cast<double>(*real)}};
    }
    return {{"t", "s"}, {"v", std::get<std::string>(value)}};
}

WebSettingsStore::Value FromRecord(const nlohmann::json& record) {
    const std::string kind = record.at("t").get<std::string>();
    const nlohmann::json& value = record.at("v");
    if (kind == "i") {
        return value.get<std::int32_t>();
    }
    if (kind == "f") {
        // Only "nan", "inf" and "-inf" pass the check on the JavaScript side, so the last case
        // below can stand for minus infinity.
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            const float infinity = std::numeric_limits<float>::infinity();
            return text == "nan" ? std::numeric_limits<float>::quiet_NaN()
                                 : (text == "inf" ? infinity : -infinity);
        }
        return static_cast<float>(value.get<double>());
    }
    return value.get<std::string>();
}

Loaded Decode(const char* json) {
    const nlohmann::json result = nlohmann::json::parse(json);
    Loaded loaded;
    // Without a usable database the other fields hold nothing to decode, and Open turns the reason
    // into an exception.
    if (result.at("unusable").is_string()) {
        loaded.unusable = result.at("unusable").get<std::string>();
        return loaded;
    }
    for (const auto& entry : result.at("values")) {
        loaded.values.insert_or_assign(entry.at(0).get<std::string>(), FromRecord(entry.at(1)));
    }
    if (result.at("aside").is_string()) {
        SaveRecovery recovery;
        recovery.damagedKeptAs = result.at("aside").get<std::string>();
        recovery.reason =
            result.at("reason").is_string() ? result.at("reason").get<std::string>() : "it is damaged";
        spdlog::error("the saved settings could not be used ({}); they were kept as {}", recovery.reason,
                      recovery.damagedKeptAs.string());
        std::cerr << "Tollbrook Post could not use its saved settings because " << recovery.reason
                  << ".\nThey were kept, unchanged, as " << recovery.damagedKeptAs.string()
                  << ", and the game starts with fresh settings.\n";
        loaded.recovery = std::move(recovery);
    }
    return loaded;
}

bool SameValue(const WebSettingsStore::Value& a, const WebSettingsStore::Value& b) {
    // Values of different types are never equal, so changing a key from the integer 1 to the float
    // 1.0 counts as a change.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* f = std::get_if<float>(&a)) {
        // Bit for bit, so a NaN equals itself and -0 differs from 0 (emscripten's libc++ lacks
        // std::bit_cast).
        return std::memcmp(f, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace
}  // namespace Velmora::Platform

extern "C" EMSCRIPTEN_KEEPALIVE void TollbrookStoreLoaded(int token, const char* json) {
    using namespace Velmora::Platform;
    // Each token is answered once; an unknown one is ignored.
    auto found = Requests().find(token);
    if (found == Requests().end()) {
        return;
    }
    // The request is taken out of the map before `ready` runs, so a callback that starts another
    // Load works on a map without this finished entry.
    LoadRequest request = std::move(found->second);
    Requests().erase(found);
    try {
        // A decoding error is parked as an unusable store, so it does not escape into the
        // JavaScript that called here. It reaches the game as the exception Open throws.
        LoadedStores()[request.database] = Decode(json);
    } catch (const nlohmann::json::exception& error) {
        LoadedStores()[request.database] =
            Loaded{{}, std::nullopt, std::string("its records cannot be read: ") + error.what()};
    }
    // Runs after a failed read too; the caller learns of the failure from Open.
    request.ready();
}

namespace Velmora::Platform {

std::string WebSettingsStore::DatabaseName(const std::filesystem::path& folder) {
    // A folder of "saves" gives "tollbrook:saves". Load and Open both build the name here, which
    // is how Open finds what Load read.
    return "tollbrook:" + folder.string();
}

void WebSettingsStore::Load(const std::filesystem::path& folder, bool fresh, std::function<void()> ready) {
    // Tokens count up from 1 and are not reused, so two loads of one folder keep separate
    // callbacks.
    static int nextToken = 0;
    const int token = ++nextToken;
    const std::string database = DatabaseName(folder);
    // Stored before the read starts, because ReadDatabase answers inside the call when there is no
    // IndexedDB, and `ready` then runs before Load returns.
    Requests()[token] = LoadRequest{database, std::move(ready)};
    // Has to come before the read, since replaying the journal calls the function this defines.
    DefineWriteChanges();
    ReadDatabase(database.c_str(), fresh ? 1 : 0, token);
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& folder,
                                                   const SettingsStoreOptions&) {
    const std::string database = WebSettingsStore::DatabaseName(folder);
    auto found = LoadedStores().find(database);
    // Memory only is chosen when nothing was loaded. If Load did run without IndexedDB, its parked
    // result says unusable and the code below throws instead.
    if (found == LoadedStores().end() && HasIndexedDb() == 0) {
        // Outside a browser (the simulator under node) there is nothing to keep a save in.
        spdlog::warn("no IndexedDB here: the settings of {} live in memory only", database);
        return InMemory();
    }
    if (found == LoadedStores().end()) {
        throw std::runtime_error("the save " + database + " was not read before the game started");
    }
    Loaded loaded = std::move(found->second);
    LoadedStores().erase(found);
    if (loaded.unusable) {
        throw std::runtime_error("cannot keep a save in this browser (" + database +
                                 "): " + *loaded.unusable);
    }
    return std::make_unique<WebSettingsStore>(database, std::move(loaded.values), std::move(loaded.recovery));
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    // The empty database name marks a store that lives in memory only; Commit, CommitFailing and
    // LastCommitError check it and skip the calls into JavaScript.
    return std::make_unique<WebSettingsStore>(std::string(), WebSettingsStore::Values{}, std::nullopt);
}

WebSettingsStore::WebSettingsStore(std::string database, Values values, std::optional<SaveRecovery> recovery)
    : _database(std::move(database)),
      _path(_database),
      _values(std::move(values)),
      _recovery(std::move(recovery)) {}

WebSettingsStore::~WebSettingsStore() {
    // The transaction finishes later, without this object: its JavaScript entry holds the
    // connection and the journal.
    Commit();
}

bool WebSettingsStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

template <class T>
T WebSettingsStore::Get(const std::string& key, const T& defaultValue) const {
    const auto found = _values.find(key);
    // A missing key and a value of another type both give the default. A key set by SetInt and
    // read by GetFloat is not converted.
    const T* value = found != _values.end() ? std::get_if<T>(&found->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

int WebSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

float WebSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string WebSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}

void WebSettingsStore::SetInt(const std::string& key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}

void WebSettingsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void WebSettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

// Setting the value a key already holds is no change, so a quiet frame writes nothing.
void WebSettingsStore::Put(const std::string& key, Value value) {
    if (const auto found = _values.find(key); found != _values.end() && SameValue(found->second, value)) {
        return;
    }
    // The copy goes in here first because the next line moves from `value`. Pending keeps one
    // change per key, so three sets between commits write one record, the last.
    _values.insert_or_assign(key, value);
    _pending.insert_or_assign(key, std::move(value));
    ++_changes;
}

void WebSettingsStore::DeleteKey(const std::string& key) {
    // Deleting a key that is not there is no change. Otherwise the empty optional is noted, which
    // replaces a pending set of the same key.
    if (_values.erase(key) > 0) {
        _pending.insert_or_assign(key, std::nullopt);
        ++_changes;
    }
}

void WebSettingsStore::Commit() {
    if (_pending.empty()) {
        return;
    }
    if (!_database.empty()) {
        nlohmann::json changes = nlohmann::json::array();
        for (const auto& [key, change] : _pending) {
            // Each change becomes a two-element array of key and record. A deletion carries JSON
            // null, which the JavaScript side turns into a delete.
            changes.push_back({key, change ? Record(*change) : nlohmann::json()});
        }
        WriteChanges(_database.c_str(), changes.dump().c_str());
    }
    // Cleared without waiting for the result: from here the JavaScript entry keeps the changes
    // until they are saved. A memory-only store clears them too, so its count does not grow.
    _pending.clear();
}

std::size_t WebSettingsStore::PendingCount() const {
    return _pending.size();
}

const std::filesystem::path& WebSettingsStore::Path() const {
    return _path;
}

bool WebSettingsStore::CommitFailing() const {
    return !_database.empty() && StoreFailing(_database.c_str()) != 0;
}

bool WebSettingsStore::AnyCommitFailed() const {
    // Unlike CommitFailing, this stays true after a later commit succeeds, because the last error
    // text is kept for as long as the JavaScript entry lives.
    return !LastCommitError().empty();
}

const std::string& WebSettingsStore::LastCommitError() const {
    if (!_database.empty()) {
        char* error = StoreLastError(_database.c_str());
        // Copied into a member so that a reference can be returned. The next call may replace the
        // text, so a caller that needs it longer must copy it.
        _lastCommitError = error;
        std::free(error);
    }
    return _lastCommitError;
}

std::optional<std::filesystem::path> WebSettingsStore::MovedAsidePath() const {
    if (!_recovery) {
        return std::nullopt;
    }
    return _recovery->damagedKeptAs;
}

}  // namespace Velmora::Platform
