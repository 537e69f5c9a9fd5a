/*
 * Decodes a stream of typed records into an object graph in one forward pass. After the header,
 * each top-level record is read with whatever is nested in it, and objects are entered in a table
 * by id as they appear. References are only noted during the pass and filled in after the message
 * end, since their targets may come later. Item and text budgets, shared by the whole stream, are
 * charged before the storage they pay for is allocated. A failure at any depth unwinds as one
 * exception type, which the entry point turns into an error text.
 */
#include "platform/storage/NrbfReader.h"

#include "platform/data/Utf8.h"

#include <unordered_map>

namespace platform::nrbf {
namespace {

// Thrown at any depth of the parse and caught in Read, so it does not reach callers.
struct Malformed {
    std::string reason;
};

// Serves a single run: the offset, budgets and id tables are not reset, and Run moves the graph
// out. The bytes are only viewed, so they must outlive the reader.
class Reader {
public:
    Reader(std::string_view bytes, const ReadLimits& limits)
        : _bytes(bytes), _itemsLeft(limits.maxItems), _textLeft(limits.maxTextBytes),
          _maxDepth(limits.maxDepth) {}

    Graph Run() {
        if (NextRecord() != RecordType::SerializedStreamHeader) {
            Throw("the stream does not start with a header");
        }
        const std::int32_t rootId = Int32();
        // The header's second number is not used, but it must be consumed to reach the version
        // numbers.
        Int32();
        const std::int32_t major = Int32();
        const std::int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            Throw("unsupported version " + std::to_string(major) + "." + std::to_string(minor));
        }
        for (;;) {
            const RecordType type = NextRecord();
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(type)) {
                Throw("record " + std::to_string(static_cast<int>(type)) + " outside an object");
            }
            // The graph owns the object and the id table finds it, so the slot's content can be
            // dropped. Fixups point only at member and item slots, so none is left pointing at
            // this local.
            Value ignored;
            ReadObjectRecord(type, ignored, 0);
        }
        // Every id is registered by now, so forward and backward references resolve alike, cycles
        // included. The slots lie in vectors that were sized before their contents were read and
        // not resized since, which keeps these pointers valid.
        for (const auto& [slot, id] : _fixups) {
            *slot = Resolve(id);
        }
        // The header names the root before any object has been read, so the lookup has to wait
        // until here. The root may be a class instance, an array or a string.
        _graph.root = Resolve(rootId);
        if (std::holds_alternative<std::monostate>(_graph.root)) {
            Throw("the root is null");
        }
        // The explicit move is needed because a member is not moved implicitly and Graph cannot be
        // copied. Pointers between nodes stay good, as the nodes themselves do not move.
        return std::move(_graph);
    }

    std::size_t offset() const { return _offset; }

private:
    [[noreturn]] void Throw(const std::string& reason) const {
        throw Malformed{reason + " at byte " + std::to_string(_offset)};
    }

    void Need(std::size_t count) const {
        // The offset never passes the end, so this subtraction cannot wrap, whereas adding a huge
        // count to the offset could.
        if (_bytes.size() - _offset < count) {
            Throw("truncated");
        }
    }
    std::size_t Left() const { return _bytes.size() - _offset; }

    std::uint8_t Byte() {
        Need(1);
        return static_cast<std::uint8_t>(_bytes[_offset++]);
    }
    // Assembles little-endian bytes whatever the host's byte order: 01 02 gives 0x0201, or 513.
    // The count must not exceed 8, the width of the result.
    std::uint64_t Bits(int count) {
        Need(static_cast<std::size_t>(count));
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value |= std::uint64_t{static_cast<std::uint8_t>(_bytes[_offset++])} << (8 * i);
        }
        return value;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4))); }

    // Rejecting negatives here matters because callers cast the result to an unsigned size, where
    // -1 would become enormous.
    std::int32_t Count(const char* what) {
        const std::int32_t count = Int32();
        if (count < 0) {
            Throw(std::string("negative ") + what);
        }
        return count;
    }

    // The length prefix holds seven bits per byte, lowest group first, with the top bit marking
    // that more follow. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) {
                Throw("a string length longer than five bytes");
            }
            const std::uint8_t part = Byte();
            length |= std::uint32_t{part & 0x7fu} << shift;
            if ((part & 0x80) == 0) {
                // The fifth byte starts at bit 28, so only its low three bits fit in a
                // non-negative 32-bit length.
                if (shift == 28 && part > 7) {
                    Throw("a string length beyond 2^31 - 1");
                }
                break;
            }
        }
        // Both checks come before the copy, so a false length allocates nothing.
        Need(length);
        ChargeText(length);
        std::string text(_bytes.substr(_offset, length));
        // The offset advances only after this check, so the error names where the text begins.
        if (!IsValidUtf8(text)) {
            Throw("a string that is not valid UTF-8");
        }
        _offset += length;
        return text;
    }

    void ChargeText(std::size_t length) {
        // Compared before subtracting, because the unsigned budget would otherwise wrap round to a
        // huge allowance.
        if (length > _textLeft) {
            Throw("more text than the limit");
        }
        _textLeft -= length;
    }

    void ChargeItems(std::size_t count) {
        if (count > _itemsLeft) {
            Throw("more items than the limit");
        }
        _itemsLeft -= count;
    }

    RecordType NextRecord() {
        const std::uint8_t type = Byte();
        // Kinds 0 to 17 are contiguous; the two method records, 21 and 22, are refused here too.
        // Stepping back makes the error name the record byte itself.
        if (type > 17) {
            --_offset;
            Throw("unknown or unsupported record " + std::to_string(type));
        }
        return static_cast<RecordType>(type);
    }

    // Must agree with the cases of ReadObjectRecord: Run and ReadValue use it to decide what to
    // hand over.
    static bool IsObjectRecord(RecordType type) {
        switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
        }
    }

    PrimitiveType ReadPrimitiveType(bool raw) {
        const std::uint8_t type = Byte();
        // Null and String name types that have no raw form. Letting them through with raw set
        // would make ReadRaw read zero bytes for them.
        if (!IsValidPrimitive(type) || (raw && (type == 17 || type == 18))) {
            Throw("bad primitive type " + std::to_string(type));
        }
        return static_cast<PrimitiveType>(type);
    }

    Primitive ReadRaw(PrimitiveType type) {
        if (type == PrimitiveType::Decimal) {
            return Primitive::Decimal(Text());
        }
        if (type == PrimitiveType::Char) {
            const std::uint8_t lead = Byte();
            // The lead byte tells how many bytes follow: 0xE2 masked with 0xF0 is 0xE0, so two
            // more, three in all. A continuation byte such as 0x80, or anything from 0xF8 up,
            // cannot lead and gives -1.
            const int more = lead < 0x80             ? 0
                             : (lead & 0xe0) == 0xc0 ? 1
                             : (lead & 0xf0) == 0xe0 ? 2
                             : (lead & 0xf8) == 0xf0 ? 3
                                                     : -1;
            if (more < 0) {
                Throw("a Char that is not UTF-8");
            }
            Need(static_cast<std::size_t>(more));
            ChargeText(static_cast<std::size_t>(more) + 1);
            std::string text(1, static_cast<char>(lead));
            text += _bytes.substr(_offset, static_cast<std::size_t>(more));
            _offset += static_cast<std::size_t>(more);
            return Primitive::Char(std::move(text));
        }
        // Char and Decimal, whose size is 0, have returned above, so the size here is 1 to 8.
        return Primitive{type, Bits(PrimitiveSize(type)), {}};
    }

    void ReadLibrary() {
        const std::int32_t id = Int32();
        std::string name = Text();
        if (!_libraries.emplace(id, std::move(name)).second) {
            Throw("library id " + std::to_string(id) + " written twice");
        }
    }

    // Unlike object references, a library id is looked up at once, so its record must come before
    // the first class that uses it.
    const std::string& Library(std::int32_t id) {
        const auto found = _libraries.find(id);
        if (found == _libraries.end()) {
            Throw("library id " + std::to_string(id) + " never written");
        }
        return found->second;
    }

    // Class instances, arrays and strings share one id space. An existing entry is never replaced;
    // a second one with the same id ends the read.
    void Register(std::int32_t id, Value value) {
        if (!_objects.emplace(id, std::move(value)).second) {
            Throw("object id " + std::to_string(id) + " written twice");
        }
    }

    Value Resolve(std::int32_t id) {
        const auto found = _objects.find(id);
        if (found == _objects.end()) {
            Throw("reference to object id " + std::to_string(id) + " never written");
        }
        // Objects and arrays are shared by pointer, but a string is copied into each slot that
        // refers to it. Charging every copy stops a short stream from swelling: 1,000 bytes
        // referred to 50 times cost 51,000 with the first reading.
        if (const auto* text = std::get_if<std::string>(&found->second)) {
            ChargeText(text->size());
        }
        return found->second;
    }

    // Reads only what the kind byte calls for. String, Object, ObjectArray and StringArray carry
    // nothing further, so they consume no bytes.
    TypeSpec ReadTypeInfo(BinaryType kind) {
        TypeSpec type;
        type.kind = kind;
        switch (kind) {
        case BinaryType::Primitive:
            type.primitive = ReadPrimitiveType(true);
            break;
        case BinaryType::PrimitiveArray:
            type.primitive = ReadPrimitiveType(true);
            break;
        case BinaryType::SystemClass:
            type.className = Text();
            break;
        case BinaryType::Class:
            type.className = Text();
            type.library = Library(Int32());
            break;
        default:
            break;
        }
        return type;
    }

    BinaryType ReadBinaryType() {
        const std::uint8_t kind = Byte();
        if (kind > 7) {
            Throw("bad member type " + std::to_string(kind));
        }
        return static_cast<BinaryType>(kind);
    }

    /// ClassInfo and, when typed, MemberTypeInfo; untyped members hold records of any kind.
    std::shared_ptr<ClassType> ReadClassInfo(bool typed, std::int32_t& id) {
        auto type = std::make_shared<ClassType>();
        id = Int32();
        type->name = Text();
        const std::int32_t count = Count("member count");
        // Each member name takes at least its one length byte, so a larger count cannot be true.
        // Checking first avoids a pointless resize.
        if (static_cast<std::size_t>(count) > Left()) {
            Throw("a member count beyond the stream");
        }
        ChargeItems(static_cast<std::size_t>(count));
        type->members.resize(static_cast<std::size_t>(count));
        for (MemberInfo& member : type->members) {
            member.name = Text();
        }
        // Untyped members keep the default kind, Object, which makes ReadValue expect a full
        // record for each.
        if (typed) {
            // Two passes are required: the stream lists the kind bytes of all members first, then
            // the extra details in the same order. For a Primitive and a Class member that is two
            // kinds, then a primitive type, then a class name and library id.
            for (MemberInfo& member : type->members) {
                member.type.kind = ReadBinaryType();
            }
            for (MemberInfo& member : type->members) {
                member.type = ReadTypeInfo(member.type.kind);
            }
        }
        return type;
    }

    void ReadObjectRecord(RecordType type, Value& slot, int depth) {
        // Nested records recurse on the call stack, so this bounds its use. Top-level records are
        // at depth 0, and with a limit of 64 depth 64 is still accepted.
        if (depth > _maxDepth) {
            Throw("records nested deeper than the limit");
        }
        switch (type) {
        // Reuses the class description of an earlier object, named by that object's id, so the
        // record holds just two ids and the member values.
        case RecordType::ClassWithId: {
            const std::int32_t id = Int32();
            const std::int32_t metadataId = Int32();
            const auto found = _metadata.find(metadataId);
            if (found == _metadata.end()) {
                Throw("class id " + std::to_string(metadataId) + " never written");
            }
            // ReadClassInfo charges for members in the other class records; this one skips it, yet
            // still allocates a value per member.
            ChargeItems(found->second->members.size());
            ReadMembers(found->second, id, slot, depth);
            break;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
            const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                               type == RecordType::ClassWithMembersAndTypes;
            const bool user =
                type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
            std::int32_t id = 0;
            auto classType = ReadClassInfo(typed, id);
            if (user) {
                classType->library = Library(Int32());
            }
            // Stored before the members are read, so a record nested inside this object can
            // already reuse its class.
            if (!_metadata.emplace(id, classType).second) {
                Throw("object id " + std::to_string(id) + " written twice");
            }
            ReadMembers(classType, id, slot, depth);
            break;
        }
        case RecordType::BinaryObjectString: {
            const std::int32_t id = Int32();
            slot = Text();
            Register(id, slot);
            break;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            ReadArray(type, slot, depth);
            break;
        default:
            Throw("record " + std::to_string(static_cast<int>(type)) + " where an object belongs");
        }
    }

    void ReadMembers(const std::shared_ptr<const ClassType>& type, std::int32_t id, Value& slot, int depth) {
        // Inline records in member position are value types; the writer gives them negative ids.
        ClassObject& object = _graph.NewClass(type, id < 0);
        slot = &object;
        Register(id, slot);
        // Nested reads may add nodes and grow the graph's vectors, but this object stays where it
        // is. Its values were sized by the constructor, so a fixup may keep a slot's address.
        for (std::size_t i = 0; i < type->members.size(); ++i) {
            ReadValue(type->members[i].type, object.values[i], depth + 1);
        }
    }

    /// A member value or an array item, by its declared type.
    void ReadValue(const TypeSpec& declared, Value& slot, int depth) {
        // A declared primitive is written bare, with no record byte before it, so it must be
        // handled before NextRecord.
        if (declared.kind == BinaryType::Primitive) {
            slot = ReadRaw(declared.primitive);
            return;
        }
        RecordType type = NextRecord();
        // Library records may stand before a value. They are stored and skipped, as the slot still
        // needs its own record.
        while (type == RecordType::BinaryLibrary) {
            ReadLibrary();
            type = NextRecord();
        }
        switch (type) {
        case RecordType::ObjectNull:
            slot = std::monostate{};
            break;
        case RecordType::MemberReference:
            // The slot stays null until Run fills it in after the last record.
            _fixups.emplace_back(&slot, Int32());
            break;
        case RecordType::MemberPrimitiveTyped:
            // Here the value brings its own type byte, for slots whose declared type does not name
            // a primitive.
            slot = ReadRaw(ReadPrimitiveType(true));
            break;
        default:
            // Runs of nulls fail here: only ReadArray accepts them, since a run can cover several
            // slots.
            if (!IsObjectRecord(type)) {
                Throw("record " + std::to_string(static_cast<int>(type)) + " where a value belongs");
            }
            ReadObjectRecord(type, slot, depth);
        }
    }

    void ReadArray(RecordType type, Value& slot, int depth) {
        ArrayObject& array = _graph.NewArray();
        slot = &array;
        const std::int32_t id = Int32();
        Register(id, slot);
        std::size_t count = 0;
        if (type == RecordType::BinaryArray) {
            const std::uint8_t shape = Byte();
            if (shape > 5) {
                Throw("bad array type " + std::to_string(shape));
            }
            array.arrayType = static_cast<BinaryArrayType>(shape);
            const std::int32_t rank = Count("rank");
            const bool oneDimension = array.arrayType == BinaryArrayType::Single ||
                                      array.arrayType == BinaryArrayType::Jagged ||
                                      array.arrayType == BinaryArrayType::SingleOffset ||
                                      array.arrayType == BinaryArrayType::JaggedOffset;
            if (rank < 1 || rank > 32 || (oneDimension && rank != 1)) {
                Throw("bad rank " + std::to_string(rank));
            }
            count = 1;
            // Checking after each factor keeps the product small before the next multiplication.
            // With the default limit of 1,048,576, lengths 1000 and 2000 fail at the second step.
            // A zero length makes the whole array empty.
            for (std::int32_t i = 0; i < rank; ++i) {
                const std::int32_t length = Count("array length");
                array.lengths.push_back(length);
                count *= static_cast<std::size_t>(length);
                if (count > _itemsLeft) {
                    Throw("more items than the limit");
                }
            }
            // Shapes 3 to 5 are the offset ones; their lower bounds follow after all the lengths,
            // one per dimension.
            if (shape >= 3) {
                for (std::int32_t i = 0; i < rank; ++i) {
                    array.lowerBounds.push_back(Int32());
                }
            }
            array.item = ReadTypeInfo(ReadBinaryType());
            if (array.item.kind == BinaryType::Primitive && count > Left()) {
                Throw("an array length beyond the stream");
            }
        } else {
            const std::int32_t length = Count("array length");
            array.lengths = {length};
            count = static_cast<std::size_t>(length);
            if (type == RecordType::ArraySinglePrimitive) {
                array.item = TypeSpec::Of(ReadPrimitiveType(true));
                // Every raw item takes at least one byte, so a length beyond the stream is a lie.
                const int size = PrimitiveSize(array.item.primitive);
                // Dividing the bytes left avoids overflow in a multiplication: with 100 bytes left
                // and 8-byte items, 100 / 8 = 12, so 13 items are refused. Variable-length items
                // count as one byte.
                if (count > Left() / static_cast<std::size_t>(size > 0 ? size : 1)) {
                    Throw("an array length beyond the stream");
                }
            } else {
                array.item = type == RecordType::ArraySingleString ? TypeSpec::String() : TypeSpec::Object();
            }
        }
        ChargeItems(count);
        array.items.resize(count);
        // The loop header does not advance the index, because one record may fill several items.
        for (std::size_t i = 0; i < count;) {
            if (array.item.kind == BinaryType::Primitive) {
                array.items[i++] = ReadRaw(array.item.primitive);
                continue;
            }
            const std::uint8_t next = Byte();
            if (next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ||
                next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
                const std::size_t nulls = next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)
                                              ? Byte()
                                              : static_cast<std::size_t>(Count("null count"));
                // The run must fit in what remains: at item 2 of 10, at most 8 nulls. An empty run
                // is refused as well.
                if (nulls == 0 || nulls > count - i) {
                    Throw("a run of nulls beyond the array");
                }
                // Skipping is enough, as the resize already left these items null.
                i += nulls;
                continue;
            }
            // The byte was only peeked at; ReadValue reads the record kind again itself.
            --_offset;
            ReadValue(array.item, array.items[i++], depth + 1);
        }
    }

    std::string_view _bytes;
    std::size_t _offset = 0;
    std::size_t _itemsLeft;
    std::size_t _textLeft;
    int _maxDepth;
    Graph _graph;
    std::unordered_map<std::int32_t, std::string> _libraries;
    // Keyed by the id of the object whose record carried the description. Later instances share it
    // rather than copy it.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassType>> _metadata;
    std::unordered_map<std::int32_t, Value> _objects;
    // Slots awaiting a reference, each with the target's id, in stream order.
    std::vector<std::pair<Value*, std::int32_t>> _fixups;
};

} // namespace

std::optional<Graph> Read(std::string_view bytes, std::string& error, const ReadLimits& limits) {
    error.clear();
    // Declared outside the try block so that the handler for failed allocation, whose exception
    // carries no position, can still ask for the offset. On failure the partly built graph is
    // destroyed with the reader.
    Reader reader(bytes, limits);
    try {
        return reader.Run();
    } catch (const Malformed& malformed) {
        error = malformed.reason;
    } catch (const std::bad_alloc&) {
        error = "out of memory at byte " + std::to_string(reader.offset());
    }
    return std::nullopt;
}

} // namespace platform::nrbf
