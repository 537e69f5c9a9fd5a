/*
 * Turns an object graph into one binary record stream, built whole in a string and given up whole
 * when anything does not fit. Run gives the root its id and drains a queue: writing an object or
 * array passes its values to WriteValue, which sends references through IdOf, and IdOf queues
 * nodes not seen before. Long chains and cycles therefore cost queue entries rather than stack,
 * and only value types recurse. The steps append to the same output and draw on the same id
 * counter, so the order of calls shapes the bytes.
 */
#include "platform/storage/NrbfWriter.h"

#include "platform/data/Utf8.h"

#include <deque>
#include <map>
#include <unordered_map>

namespace platform::nrbf {
namespace {

// Good for a single Run: the output, the id counter and the tables of things already written are
// not reset, and the finished string is moved out at the end. The error string belongs to the
// caller and must outlive the writer; while it is not empty the run counts as failed.
class Writer {
public:
    explicit Writer(std::string& error) : _error(error) {}

    std::optional<std::string> Run(const Graph& graph) {
        const Value& root = graph.root;
        // A null pointer in the root counts as no root, so the queue below starts with a node that
        // can be dereferenced.
        const bool rootIsObject = std::holds_alternative<ClassObject*>(root) && std::get<ClassObject*>(root);
        const bool rootIsArray = std::holds_alternative<ArrayObject*>(root) && std::get<ArrayObject*>(root);
        const bool rootIsString = std::holds_alternative<std::string>(root);
        if (!rootIsObject && !rootIsArray && !rootIsString) {
            return Fail("the root is not an object, an array or a string");
        }
        Record(RecordType::SerializedStreamHeader);
        // The first number is the root's id. It can be written before the root because _next
        // starts at 1 and the root, whether string, object or array, is the first thing to take an
        // id.
        Int32(1);
        Int32(-1);
        Int32(1);
        Int32(0);
        if (rootIsString) {
            WriteString(std::get<std::string>(root));
        } else {
            const void* node = rootIsObject ? static_cast<const void*>(std::get<ClassObject*>(root))
                                            : static_cast<const void*>(std::get<ArrayObject*>(root));
            IdOf(node, root);
            // Writing one node may append more to the queue, so this runs until no reference is
            // left unwritten. A recorded error ends it early, since the output will be discarded
            // anyway.
            while (!_queue.empty() && _error.empty()) {
                // Taken as a copy because pop_front destroys the queued element while its pointer
                // is still needed.
                const Value next = _queue.front();
                _queue.pop_front();
                if (const auto* object = std::get_if<ClassObject*>(&next)) {
                    WriteClass(**object, _ids.at(*object));
                } else {
                    WriteArray(*std::get<ArrayObject*>(next));
                }
            }
        }
        if (!_error.empty()) {
            return std::nullopt;
        }
        Record(RecordType::MessageEnd);
        // A member is not moved implicitly on return, so without std::move the whole output would
        // be copied into the optional.
        return std::move(_out);
    }

private:
    // Keeps the first reason only, as later failures are often consequences of it. It does not
    // unwind: callers may go on appending bytes, and Run drops them when it sees the error.
    std::nullopt_t Fail(std::string reason) {
        if (_error.empty()) {
            _error = std::move(reason);
        }
        return std::nullopt;
    }

    void Byte(std::uint8_t value) { _out.push_back(static_cast<char>(value)); }
    void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    // Least significant byte first, whatever the byte order of the machine: 300 in four bytes
    // comes out as 2C 01 00 00.
    void Bits(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void Int32(std::int32_t value) { Bits(static_cast<std::uint32_t>(value), 4); }
    // Writes the length in bytes, not characters, in groups of seven bits with the lowest first,
    // then the text. The high bit marks that another group follows: 300 becomes AC 02. An empty
    // string still needs its length, so the loop runs at least once and writes a single 00.
    void Text(const std::string& text) {
        if (!IsValidUtf8(text)) {
            Fail("a string that is not valid UTF-8");
        }
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7f;
            length >>= 7;
            Byte(length != 0 ? (part | 0x80) : part);
        } while (length != 0);
        _out += text;
    }

    /// The id of an object that lives at the top level; met for the first time, it is queued.
    std::int32_t IdOf(const void* node, const Value& value) {
        if (const auto found = _ids.find(node); found != _ids.end()) {
            return found->second;
        }
        const std::int32_t id = _next++;
        _ids.emplace(node, id);
        _queue.push_back(value);
        return id;
    }

    // Apart from looking up the id, this may append a whole library record. It must therefore be
    // called between records; a call in the middle of one would split it.
    std::int32_t LibraryId(const std::string& library) {
        if (const auto found = _libraries.find(library); found != _libraries.end()) {
            return found->second;
        }
        const std::int32_t id = _next++;
        _libraries.emplace(library, id);
        Record(RecordType::BinaryLibrary);
        Int32(id);
        Text(library);
        return id;
    }

    // Strings are matched by content, not address, so two separate but equal strings share one
    // record. The second "abc" becomes a reference to the id of the first.
    void WriteString(const std::string& text) {
        if (const auto found = _strings.find(text); found != _strings.end()) {
            Record(RecordType::MemberReference);
            Int32(found->second);
            return;
        }
        const std::int32_t id = _next++;
        _strings.emplace(text, id);
        Record(RecordType::BinaryObjectString);
        Int32(id);
        Text(text);
    }

    // Writes the bare value with no record or type byte, so a reader depends wholly on the type
    // declared earlier. That is why a mismatch must fail here: a value of another size would shift
    // everything after it.
    void WriteRaw(const Primitive& primitive, PrimitiveType declared) {
        if (primitive.type != declared) {
            Fail("a primitive of one type where another is declared");
            return;
        }
        if (declared == PrimitiveType::Decimal) {
            Text(primitive.text);
        } else if (declared == PrimitiveType::Char) {
            // A Char carries no length, unlike a Decimal, which goes out as length-prefixed text.
            // One UTF-8 character takes one to four bytes, hence the bounds.
            if (primitive.text.empty() || primitive.text.size() > 4) {
                Fail("a Char that is not one UTF-8 character");
                return;
            }
            _out += primitive.text;
        } else if (const int size = PrimitiveSize(declared); size > 0) {
            Bits(primitive.bits, size);
        } else {
            Fail("a raw value of type Null or String");
        }
    }

    // Adds what the kind byte alone leaves open: the primitive type, the class name, or the name
    // with its library id. Other kinds need nothing more. The library must have been declared
    // already, as at() throws for an unknown one; WriteClass and WriteArray both see to that
    // before opening their record.
    void WriteTypeInfo(const TypeSpec& type) {
        switch (type.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            Byte(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            Text(type.className);
            break;
        case BinaryType::Class:
            Text(type.className);
            Int32(_libraries.at(type.library));
            break;
        default:
            break;
        }
    }

    /// Libraries named by the member types must stand before the record that names them.
    void DeclareLibraries(const ClassType& type) {
        if (!type.library.empty()) {
            LibraryId(type.library);
        }
        for (const MemberInfo& member : type.members) {
            if (member.type.kind == BinaryType::Class) {
                LibraryId(member.type.library);
            }
        }
    }

    /// The id of the first object of the class, found by its description first (the usual case)
    /// and by its library and name for another description of the same class.
    const std::int32_t* MetadataOf(const ClassType& type) {
        if (const auto found = _metadataByType.find(&type); found != _metadataByType.end()) {
            return &found->second;
        }
        const auto found = _metadata.find(std::make_pair(type.library, type.name));
        if (found == _metadata.end()) {
            return nullptr;
        }
        return &_metadataByType.emplace(&type, found->second).first->second;
    }

    // Used both for queued objects, with a positive id, and for inline value types, with a
    // negative one. Either can be the one that carries the class description, so a later
    // ClassWithId may refer to a negative id.
    void WriteClass(const ClassObject& object, std::int32_t id) {
        if (!_error.empty()) {
            return;
        }
        const ClassType& type = *object.type;
        if (const std::int32_t* metadata = MetadataOf(type)) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(*metadata);
        } else {
            // Must come first, because each new library appends its own record and the class
            // record below has to stay unbroken.
            DeclareLibraries(type);
            // Registered before the values are written, so a value of the same class nested inside
            // this one already finds the description and does not repeat it.
            _metadataByType.emplace(&type, id);
            _metadata.emplace(std::make_pair(type.library, type.name), id);
            Record(type.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                        : RecordType::ClassWithMembersAndTypes);
            Int32(id);
            Text(type.name);
            Int32(static_cast<std::int32_t>(type.members.size()));
            // Names, kinds and extra type details are three separate runs in the record, each in
            // member order, so these loops cannot be merged into one.
            for (const MemberInfo& member : type.members) {
                Text(member.name);
            }
            for (const MemberInfo& member : type.members) {
                Byte(static_cast<std::uint8_t>(member.type.kind));
            }
            for (const MemberInfo& member : type.members) {
                WriteTypeInfo(member.type);
            }
            if (!type.library.empty()) {
                Int32(_libraries.at(type.library));
            }
        }
        // Values are matched to members by position alone, so the counts must agree before the
        // loop indexes both.
        if (object.values.size() != type.members.size()) {
            Fail("an object whose values do not match its members");
            return;
        }
        for (std::size_t i = 0; i < type.members.size(); ++i) {
            WriteValue(object.values[i], type.members[i].type);
        }
    }

    // A member declared primitive is written raw, since its type is already in the description.
    // Otherwise the value itself decides which record is written, and that record tells a reader
    // what follows.
    void WriteValue(const Value& value, const TypeSpec& declared) {
        if (declared.kind == BinaryType::Primitive) {
            if (const auto* primitive = std::get_if<Primitive>(&value)) {
                WriteRaw(*primitive, declared.primitive);
            } else {
                Fail("a primitive member without a primitive value");
            }
            return;
        }
        if (std::holds_alternative<std::monostate>(value)) {
            Record(RecordType::ObjectNull);
        } else if (const auto* primitive = std::get_if<Primitive>(&value)) {
            // Char and Decimal have no fixed size because they are kept as text, so a size of zero
            // rules out the remaining types but not these two.
            if (PrimitiveSize(primitive->type) == 0 && primitive->type != PrimitiveType::Char &&
                primitive->type != PrimitiveType::Decimal) {
                Fail("a typed primitive of type Null or String");
                return;
            }
            Record(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(primitive->type));
            WriteRaw(*primitive, primitive->type);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            WriteString(*text);
        } else if (const auto* object = std::get_if<ClassObject*>(&value)) {
            if (*object == nullptr) {
                Record(RecordType::ObjectNull);
            } else if ((*object)->valueType) {
                // Value types nest inline, so one that holds itself would never end.
                if (++_depth > MaxDepth) {
                    Fail("value types nested deeper than 64");
                    return;
                }
                // The counter is shared with positive ids, so with _next at 5 the value gets -5
                // and the next object 6.
                WriteClass(**object, -(_next++));
                --_depth;
            } else {
                Record(RecordType::MemberReference);
                Int32(IdOf(*object, value));
            }
        } else {
            ArrayObject* array = std::get<ArrayObject*>(value);
            if (array == nullptr) {
                Record(RecordType::ObjectNull);
            } else {
                Record(RecordType::MemberReference);
                Int32(IdOf(array, value));
            }
        }
    }

    // Picks the shortest form for a run: one null has a record without a count, 2 to 255 fit a
    // one-byte count, and 256 or more take four bytes. The count must be at least 1.
    void WriteNulls(std::int32_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    // An absent value and a null object or array pointer are the same here, matching WriteValue,
    // which writes ObjectNull for each of them.
    static bool IsNull(const Value& value) {
        if (std::holds_alternative<std::monostate>(value)) {
            return true;
        }
        if (const auto* object = std::get_if<ClassObject*>(&value)) {
            return *object == nullptr;
        }
        if (const auto* array = std::get_if<ArrayObject*>(&value)) {
            return *array == nullptr;
        }
        return false;
    }

    void WriteArray(const ArrayObject& array) {
        const std::int32_t id = _ids.at(&array);
        std::int64_t count = 1;
        // The items are stored flat, so their number must equal the product of the lengths:
        // lengths 2 and 3 need 6 items. The product is taken in 64 bits because it can exceed 32
        // even when each length fits.
        for (const std::int32_t length : array.lengths) {
            count *= length < 0 ? 0 : length;
        }
        if (array.lengths.empty() || count != static_cast<std::int64_t>(array.items.size())) {
            Fail("an array whose items do not match its lengths");
            return;
        }
        const bool offset = array.arrayType == BinaryArrayType::SingleOffset ||
                            array.arrayType == BinaryArrayType::JaggedOffset ||
                            array.arrayType == BinaryArrayType::RectangularOffset;
        // The bounds are written without a count of their own; a reader takes one per dimension,
        // so the numbers must match.
        if (offset && array.lowerBounds.size() != array.lengths.size()) {
            Fail("an offset array without its lower bounds");
            return;
        }
        // Only a plain one-dimensional array may use the compact records, which have no room for a
        // rank, lower bounds or a class name. Everything else takes the general BinaryArray form.
        const bool single = array.arrayType == BinaryArrayType::Single && array.lengths.size() == 1;
        const BinaryType kind = array.item.kind;
        if (kind == BinaryType::Class) {
            LibraryId(array.item.library);
        }
        if (single && kind == BinaryType::Primitive) {
            Record(RecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(array.lengths[0]);
            Byte(static_cast<std::uint8_t>(array.item.primitive));
        } else if (single && (kind == BinaryType::String || kind == BinaryType::Object)) {
            Record(kind == BinaryType::String ? RecordType::ArraySingleString
                                              : RecordType::ArraySingleObject);
            Int32(id);
            Int32(array.lengths[0]);
        } else {
            Record(RecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<std::uint8_t>(array.arrayType));
            Int32(static_cast<std::int32_t>(array.lengths.size()));
            for (const std::int32_t length : array.lengths) {
                Int32(length);
            }
            if (offset) {
                for (const std::int32_t bound : array.lowerBounds) {
                    Int32(bound);
                }
            }
            Byte(static_cast<std::uint8_t>(kind));
            WriteTypeInfo(array.item);
        }
        std::int32_t nulls = 0;
        for (const Value& item : array.items) {
            // Primitive items are raw bytes with no place for a null record, so a null among them
            // goes on to WriteValue and fails there.
            if (kind != BinaryType::Primitive && IsNull(item)) {
                ++nulls;
                continue;
            }
            // The pending run has to go out before the next real item, or that item would land at
            // the wrong index. Three nulls and then a string give one record with count 3, then
            // the string.
            if (nulls > 0) {
                WriteNulls(nulls);
                nulls = 0;
            }
            WriteValue(item, array.item);
        }
        // Nulls at the end have no later item to flush them.
        if (nulls > 0) {
            WriteNulls(nulls);
        }
    }

    static constexpr int MaxDepth = 64;

    std::string& _error;
    std::string _out;
    int _depth = 0;
    std::int32_t _next = 1;
    std::unordered_map<const void*, std::int32_t> _ids;
    std::unordered_map<std::string, std::int32_t> _libraries;
    std::unordered_map<std::string, std::int32_t> _strings;
    std::map<std::pair<std::string, std::string>, std::int32_t> _metadata;
    std::unordered_map<const ClassType*, std::int32_t> _metadataByType;
    std::deque<Value> _queue;
};

} // namespace

std::optional<std::string> Write(const Graph& graph, std::string& error) {
    // Run takes any text in the error string as a failure, so a reason left from an earlier call
    // would spoil this one.
    error.clear();
    return Writer(error).Run(graph);
}

} // namespace platform::nrbf
