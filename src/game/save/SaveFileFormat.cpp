/*
 * Turns a save into the bytes of a .NET binary object graph and back. Encoding copies the working
 * map into a fresh `SaveFile`, builds the class and array objects of the graph from it and hands
 * them to the NRBF writer; the argument's own `datas` is not read. `EncodeToWrite` adds the size
 * limit and falls back to a smaller graph. Decoding checks the root's class name, walks the
 * `datas` array and rebuilds the map from it, so the dictionary is written but never read here.
 */
#include "game/save/SaveFileFormat.h"

#include "platform/data/Utf8.h"
#include "platform/files/ReadableFile.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <array>

namespace Tamboro::ZibboGloomfen::SaveFileFormat {
namespace {

using namespace platform::nrbf;

// These strings are built from one another at start-up, in the order they are declared, so a name
// must stay below the ones it uses. `Decode` compares the root's class with `SaveFileClass`:
// change that text and files written before are refused.
const std::string Library(LibraryName);
const std::string SaveFileClass = "Tamboro.ZibboGloomfen.SaveManager+SaveFile";
const std::string LevelDataClass = "Tamboro.ZibboGloomfen.SaveManager+SaveFile+LevelData";
const std::string StatusClass = "Tamboro.ZibboGloomfen.SaveManager+EActStatus";
const std::string KeyArgument =
    "[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
const std::string ValueArgument = "[" + StatusClass + ", " + Library + "]";
const std::string DictionaryClass =
    "System.Collections.Generic.Dictionary`2[" + KeyArgument + "," + ValueArgument + "]";
const std::string ComparerClass = "System.Collections.Generic.GenericEqualityComparer`1[" + KeyArgument + "]";
const std::string PairClass =
    "System.Collections.Generic.KeyValuePair`2[" + KeyArgument + "," + ValueArgument + "]";

std::shared_ptr<ClassType> Type(std::string name, std::string library, std::vector<MemberInfo> members) {
    return std::make_shared<ClassType>(ClassType{std::move(name), std::move(library), std::move(members)});
}

/// The bucket count of that dictionary after adding `count` keys one by one: it starts at 3 and,
/// when full, grows to the first prime of its table at least twice its size.
std::int32_t HashSize(std::size_t count) {
    static constexpr std::array<std::int32_t, 72> Primes = {
        3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
        107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
        919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
        7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
        52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
        389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
        2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    if (count == 0) {
        return 0;
    }
    // For 4 keys: 4 > 3, so the wanted size is 6 and the first prime from the table is 7, which
    // holds them. For 8 keys it grows once more: 14 is wanted and 17 is taken.
    std::int64_t size = 3;
    while (static_cast<std::int64_t>(count) > size) {
        const std::int64_t wanted = 2 * size;
        std::int64_t next = wanted;
        for (const std::int32_t prime : Primes) {
            if (prime >= wanted) {
                next = prime;
                break;
            }
        }
        // Equality means that no table entry was large enough: `wanted` is twice a number and so
        // even, while the table's primes are all odd, so a found prime can never equal it.
        if (next == wanted) {
            // Past the table: the next odd prime, by trial division.
            next |= 1;
            // Only odd candidates are tried, so odd divisors up to the square root are enough. The
            // step adds 2 after a failed candidate and 0 after a prime, which leaves `next` on the
            // prime when the loop ends.
            for (bool prime = false; !prime; next += prime ? 0 : 2) {
                prime = true;
                for (std::int64_t d = 3; d * d <= next; d += 2) {
                    if (next % d == 0) {
                        prime = false;
                        break;
                    }
                }
            }
        }
        size = next;
    }
    return static_cast<std::int32_t>(size);
}

// Null both when the value holds no class object and when the reference it holds is null, so
// callers need a single test.
const ClassObject* ObjectIn(const Value* value) {
    const auto* object = As<ClassObject*>(value);
    return object == nullptr ? nullptr : *object;
}

/// An enumeration value as the standard writer stores it, or a bare integer from a looser one.
std::optional<EActStatus> StatusIn(const Value* value) {
    if (const Primitive* number = As<Primitive>(value);
        number != nullptr && number->type == PrimitiveType::Int32) {
        // The number is not checked against the known statuses: an unknown one is kept as it is,
        // and `SaveFile::Merge` ranks it below every known status.
        return static_cast<EActStatus>(number->AsInt32());
    }
    const ClassObject* object = ObjectIn(value);
    if (object == nullptr) {
        return std::nullopt;
    }
    const Primitive* number = As<Primitive>(object->Member("value__"));
    if (number == nullptr || number->type != PrimitiveType::Int32) {
        return std::nullopt;
    }
    return static_cast<EActStatus>(number->AsInt32());
}

/// The standard layout; without pairs, the dictionary is written as an empty one of that size.
std::string EncodeGraph(const SaveFile& original, bool withPairs) {
    // Names come from scene files; a stray byte must not make the whole save unreadable.
    SaveFile save;
    // Repair can make two different names equal; `Set` then folds them into one entry with the
    // first one's place and the last one's status. From here on the sizes and entries must come
    // from `save`, not from `original`, as the counts may differ.
    for (const auto& [name, value] : original.data()) {
        save.Set(platform::RepairUtf8(name), value);
    }
    save.RebuildDatas();
    const TypeSpec statusType = TypeSpec::Class(StatusClass, Library);
    // Member lists fix the order of the values: each `values` list below is filled by position and
    // must follow its type's list.
    const auto saveType = Type(SaveFileClass, Library,
                               {{"datas", TypeSpec::Class(LevelDataClass + "[]", Library)},
                                {"_data", TypeSpec::SystemClass(DictionaryClass)}});
    const auto levelType =
        Type(LevelDataClass, Library, {{"name", TypeSpec::String()}, {"status", statusType}});
    const auto statusClass = Type(StatusClass, Library, {{"value__", TypeSpec::Of(PrimitiveType::Int32)}});
    const auto dictionaryType = Type(DictionaryClass, {},
                                     {{"Version", TypeSpec::Of(PrimitiveType::Int32)},
                                      {"Comparer", TypeSpec::SystemClass(ComparerClass)},
                                      {"HashSize", TypeSpec::Of(PrimitiveType::Int32)},
                                      {"KeyValuePairs", TypeSpec::SystemClass(PairClass + "[]")}});
    const auto comparerType = Type(ComparerClass, {}, {});
    const auto pairType = Type(PairClass, {}, {{"key", TypeSpec::String()}, {"value", statusType}});

    Graph graph;
    // Every status becomes an object of its own, with the number in its single member `value__`,
    // which is where `StatusIn` looks for it.
    const auto status = [&](EActStatus value) {
        ClassObject& object = graph.NewClass(statusClass, true);
        object.values[0] = Primitive::Int32(static_cast<std::int32_t>(value));
        return &object;
    };
    // `root`, like `datas`, `dictionary` and `pairs` below, is held by reference while more
    // objects are added, so the graph must not move objects it has already made.
    ClassObject& root = graph.NewClass(saveType);
    graph.root = &root;

    ArrayObject& datas = graph.NewArray(TypeSpec::Class(LevelDataClass, Library), save.datas.size());
    for (std::size_t i = 0; i < save.datas.size(); ++i) {
        ClassObject& level = graph.NewClass(levelType);
        level.values = {save.datas[i].name, status(save.datas[i].status)};
        datas.items[i] = &level;
    }

    const auto& entries = save.data();
    ClassObject& dictionary = graph.NewClass(dictionaryType);
    // Without pairs the array is still there but has length 0, so the loop below adds nothing.
    ArrayObject& pairs = graph.NewArray(TypeSpec::SystemClass(PairClass), withPairs ? entries.size() : 0);
    for (std::size_t i = 0; i < pairs.items.size(); ++i) {
        ClassObject& pair = graph.NewClass(pairType, true);
        pair.values = {entries[i].first, status(entries[i].second)};
        pairs.items[i] = &pair;
    }
    // The count and the bucket size describe the full map even when the pairs are left out: 8
    // levels give 8 and 17 in both forms.
    dictionary.values = {Primitive::Int32(static_cast<std::int32_t>(entries.size())),
                         &graph.NewClass(comparerType), Primitive::Int32(HashSize(entries.size())), &pairs};
    root.values = {&datas, &dictionary};

    std::string error;
    // The graph above always fits its own types, so the writer cannot refuse it.
    return Write(graph, error).value_or(std::string());
}

} // namespace

std::string Encode(const SaveFile& save) {
    return EncodeGraph(save, true);
}

std::size_t MaximumSize() {
    return platform::MaximumFileSize(platform::FileKind::Save);
}

std::optional<std::string> EncodeToWrite(const SaveFile& save, std::string& note) {
    // A note left from an earlier call must not be taken for this one. A note alone does not mean
    // failure, since the shortened form also sets it; only an empty result does.
    note.clear();
    std::string bytes = EncodeGraph(save, true);
    if (bytes.size() <= MaximumSize()) {
        return bytes;
    }
    const std::string whole = std::to_string(bytes.size());
    // The second encoding happens only for a save over the limit. It loses no status, because
    // `datas` still holds every name and status and `Decode` reads nothing else.
    bytes = EncodeGraph(save, false);
    const std::string levels = std::to_string(save.data().size()) + " levels";
    if (bytes.size() <= MaximumSize()) {
        note = "the save of " + levels + " would take " + whole + " bytes, more than the " +
               std::to_string(MaximumSize()) +
               " a save may hold; it is written without its dictionary's pairs (" +
               std::to_string(bytes.size()) + " bytes), which reading never uses";
        return bytes;
    }
    note = "the save of " + levels + " takes " + std::to_string(bytes.size()) + " bytes even without its " +
           "dictionary's pairs, more than the " + std::to_string(MaximumSize()) + " a save may hold";
    return std::nullopt;
}

std::optional<SaveFile> Decode(std::string_view bytes, std::string& error) {
    const auto graph = Read(bytes, error);
    if (!graph) {
        return std::nullopt;
    }
    const ClassObject* root = ObjectIn(&graph->root);
    // Only the class name is compared, not the library, so a file that names another library
    // version still loads.
    if (root == nullptr || root->type->name != SaveFileClass) {
        error = "the root is not a " + SaveFileClass;
        return std::nullopt;
    }
    // Two cases end here: a member that is missing or of another kind, and an array reference that
    // is null. An array of length 0 passes and gives an empty save.
    const auto* datas = As<ArrayObject*>(root->Member("datas"));
    if (datas == nullptr || *datas == nullptr) {
        error = "no datas array";
        return std::nullopt;
    }
    SaveFile save;
    for (const Value& item : (*datas)->items) {
        const ClassObject* level = ObjectIn(&item);
        const std::string* name = level == nullptr ? nullptr : As<std::string>(level->Member("name"));
        const auto status = level == nullptr ? std::nullopt : StatusIn(level->Member("status"));
        // One bad entry refuses the whole file instead of being skipped: a partly read save would
        // look valid to `SaveManager`, and its next write would drop the lost levels for good.
        if (name == nullptr || !status) {
            error = "an entry of datas without a name and a status";
            return std::nullopt;
        }
        save.datas.push_back({*name, *status});
    }
    // `datas` keeps the list just as read, with repeated names too, while the map holds each name
    // once; the two agree again after the next `RebuildDatas`.
    save.RebuildMap();
    return save;
}

} // namespace Tamboro::ZibboGloomfen::SaveFileFormat
