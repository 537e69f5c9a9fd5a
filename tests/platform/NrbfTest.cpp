/*
 * Checks the NRBF reader and writer against each other and against bytes spelled out by hand.
 * RichGraph builds an object graph in memory, WriteOrFail turns it into bytes, Read turns those
 * into a second graph, and the tests compare bytes, values and pointer identity. The rejection
 * tests append bad records to the prefix from SmallStream, often with ClassHead, and look for a
 * fragment of the reader's error text. Values refer to objects by plain pointer, so a graph has to
 * outlive the references that Get, ObjectAt and ArrayAt hand out.
 */
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform::nrbf;
using namespace std::literals;

namespace {

const std::string Library = "Tests, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::shared_ptr<ClassType> MakeType(std::string name, std::string library, std::vector<MemberInfo> members) {
    return std::make_shared<ClassType>(ClassType{std::move(name), std::move(library), std::move(members)});
}

/// A graph with every primitive type, strings met twice, a shared object, a cycle, value types,
/// every array shape and runs of nulls.
Graph RichGraph() {
    Graph graph;
    const auto point = MakeType("Tests.Point", Library, {{"x", TypeSpec::Of(PrimitiveType::Int32)}});
    auto node = MakeType("Tests.Node", Library,
                         {{"label", TypeSpec::String()},
                          {"next", TypeSpec::Class("Tests.Node", Library)},
                          {"where", TypeSpec::Class("Tests.Point", Library)},
                          {"anything", TypeSpec::Object()}});
    std::vector<MemberInfo> primitives;
    // The position in this list becomes the member name: Char at index 2 is p2, Decimal is p3,
    // Int32 is p6, Single is p9 and UInt64 is p14. The round-trip test looks members up by those
    // names, so a value inserted in the middle shifts what it checks.
    const std::vector<Primitive> values = {
        Primitive::Boolean(true),       Primitive::Byte(200),
        Primitive::Char("\xc3\xa9"),    Primitive::Decimal("-12.5"),
        Primitive::Double(-2.25),       Primitive::Int16(-300),
        Primitive::Int32(-70000),       Primitive::Int64(-(1ll << 40)),
        Primitive::SByte(-5),           Primitive::Single(1.5f),
        Primitive::TimeSpan(600000000), Primitive::DateTime(0x48d0000000000000ull),
        Primitive::UInt16(65000),       Primitive::UInt32(4000000000u),
        Primitive::UInt64(~0ull)};
    for (std::size_t i = 0; i < values.size(); ++i) {
        primitives.push_back({"p" + std::to_string(i), TypeSpec::Of(values[i].type)});
    }
    // With 15 primitives ahead of them, these members take slots 15 to 21. The assignments at the
    // end of the function fill slots 15 to 20 in this same order, and the last member, "nothing",
    // is left unset so that a null String is covered too.
    primitives.push_back({"nodes", TypeSpec::Class("Tests.Node[]", Library)});
    primitives.push_back({"names", TypeSpec{BinaryType::StringArray, PrimitiveType::Int32, {}, {}}});
    primitives.push_back({"bytes", TypeSpec::PrimitiveArray(PrimitiveType::Byte)});
    primitives.push_back({"objects", TypeSpec{BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}}});
    primitives.push_back({"grid", TypeSpec::SystemClass("System.Int32[,]")});
    primitives.push_back({"shifted", TypeSpec::SystemClass("System.String[*]")});
    primitives.push_back({"nothing", TypeSpec::String()});
    const auto rootType = MakeType("Tests.Root", Library, primitives);

    // This reference, like a, b and the arrays below, is used after later NewClass and NewArray
    // calls, so it relies on existing objects keeping their address as the graph grows.
    ClassObject& root = graph.NewClass(rootType);
    graph.root = &root;
    for (std::size_t i = 0; i < values.size(); ++i) {
        root.values[i] = values[i];
    }
    ClassObject& a = graph.NewClass(node);
    ClassObject& b = graph.NewClass(node);
    a.values = {std::string("shared"), &b, &graph.NewClass(point, true), Primitive::Int32(7)};
    // The values follow the member order label, next, where, anything. Here next points back at a
    // and closes the cycle, and where is null.
    b.values = {std::string("shared"), &a, std::monostate{}, std::string("text")};
    std::get<ClassObject*>(a.values[2])->values[0] = Primitive::Int32(-3);

    // Only items 0, 2 and 299 are set. That leaves a lone null at index 1 and a run of 296 from 3
    // to 298, more than a one-byte count can hold.
    ArrayObject& nodes = graph.NewArray(TypeSpec::Class("Tests.Node", Library), 300);
    nodes.items[0] = &a;
    nodes.items[2] = &b;
    nodes.items[299] = &a;
    ArrayObject& names = graph.NewArray(TypeSpec::String(), 4);
    names.items = {std::string("shared"), std::monostate{}, std::monostate{}, std::string("\xe2\x98\x83")};
    ArrayObject& bytes = graph.NewArray(TypeSpec::Of(PrimitiveType::Byte), 3);
    bytes.items = {Primitive::Byte(0), Primitive::Byte(255), Primitive::Byte(9)};
    ArrayObject& objects = graph.NewArray(TypeSpec::Object(), 3);
    ClassObject& loose = graph.NewClass(point, true);
    loose.values[0] = Primitive::Int32(11);
    objects.items = {Primitive::Double(0.5), &nodes, &loose};
    ArrayObject& grid = graph.NewArray(TypeSpec::Of(PrimitiveType::Int32), 6);
    grid.arrayType = BinaryArrayType::Rectangular;
    grid.lengths = {2, 3};
    for (int i = 0; i < 6; ++i) {
        grid.items[static_cast<std::size_t>(i)] = Primitive::Int32(i * i);
    }
    ArrayObject& shifted = graph.NewArray(TypeSpec::String(), 2);
    shifted.arrayType = BinaryArrayType::SingleOffset;
    // With a lower bound of 5 the two items sit at indexes 5 and 6, hence their texts.
    shifted.lowerBounds = {5};
    shifted.items = {std::string("five"), std::string("six")};
    const std::size_t first = values.size();
    root.values[first] = &nodes;
    root.values[first + 1] = &names;
    root.values[first + 2] = &bytes;
    root.values[first + 3] = &objects;
    root.values[first + 4] = &grid;
    root.values[first + 5] = &shifted;
    return graph;
}

// Fetchers that fail the test loudly instead of reading through a null.
template <class T> const T& Get(const Value* value) {
    // The result refers into the value itself, so Get<ClassObject*> yields the stored pointer, and
    // two such results can be compared for object identity.
    const T* found = As<T>(value);
    if (found == nullptr) {
        throw std::runtime_error("a value of another kind");
    }
    return *found;
}
const ClassObject& ObjectAt(const Value* value) {
    const ClassObject* object = Get<ClassObject*>(value);
    if (object == nullptr) {
        throw std::runtime_error("a null object");
    }
    return *object;
}
const ArrayObject& ArrayAt(const Value* value) {
    const ArrayObject* array = Get<ArrayObject*>(value);
    if (array == nullptr) {
        throw std::runtime_error("a null array");
    }
    return *array;
}

std::string WriteOrFail(const Graph& graph) {
    std::string error;
    const auto bytes = Write(graph, error);
    // A failed write is recorded but does not stop the caller, which gets an empty string instead
    // of an empty optional to dereference.
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or("");
}

TEST(Nrbf, RichGraphRoundTripsToTheSameBytesAndShape) {
    const std::string bytes = WriteOrFail(RichGraph());
    std::string error;
    const auto read = Read(bytes, error);
    ASSERT_TRUE(read.has_value()) << error;
    // Writing the graph that was read has to give identical bytes, which can expose lost sharing
    // or a changed order even where no check below looks.
    EXPECT_EQ(WriteOrFail(*read), bytes);

    const ClassObject& root = ObjectAt(&read->root);
    EXPECT_EQ(root.type->name, "Tests.Root");
    EXPECT_EQ(root.type->library, Library);
    EXPECT_EQ(Get<Primitive>(root.Member("p2")).text, "\xc3\xa9");
    EXPECT_EQ(Get<Primitive>(root.Member("p3")).text, "-12.5");
    EXPECT_EQ(Get<Primitive>(root.Member("p6")).AsInt32(), -70000);
    EXPECT_EQ(Get<Primitive>(root.Member("p9")).AsSingle(), 1.5f);
    EXPECT_EQ(Get<Primitive>(root.Member("p14")).bits, ~0ull);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*root.Member("nothing")));

    const ArrayObject& nodes = ArrayAt(root.Member("nodes"));
    ASSERT_EQ(nodes.items.size(), 300u);
    const ClassObject* a = Get<ClassObject*>(&nodes.items[0]);
    const ClassObject* b = Get<ClassObject*>(&nodes.items[2]);
    // Comparing pointers, not contents, shows that items 0 and 299 came back as one shared object
    // rather than two equal copies.
    EXPECT_EQ(Get<ClassObject*>(&nodes.items[299]), a);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(nodes.items[150]));
    EXPECT_EQ(Get<ClassObject*>(ObjectAt(&nodes.items[0]).Member("next")), b);
    EXPECT_EQ(Get<ClassObject*>(ObjectAt(&nodes.items[2]).Member("next")), a) << "the cycle closes";
    EXPECT_EQ(Get<std::string>(ObjectAt(&nodes.items[2]).Member("label")), "shared");
    const ClassObject& where = ObjectAt(ObjectAt(&nodes.items[0]).Member("where"));
    EXPECT_TRUE(where.valueType);
    EXPECT_EQ(Get<Primitive>(where.Member("x")).AsInt32(), -3);

    const ArrayObject& grid = ArrayAt(root.Member("grid"));
    EXPECT_EQ(grid.arrayType, BinaryArrayType::Rectangular);
    EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(Get<Primitive>(&grid.items[5]).AsInt32(), 25);
    const ArrayObject& shifted = ArrayAt(root.Member("shifted"));
    EXPECT_EQ(shifted.lowerBounds, (std::vector<std::int32_t>{5}));
    const ArrayObject& objects = ArrayAt(root.Member("objects"));
    EXPECT_EQ(&ArrayAt(&objects.items[1]), &nodes);
    EXPECT_EQ(Get<Primitive>(&objects.items[0]).AsDouble(), 0.5);
}

TEST(Nrbf, RunsOfNullsTakeTheRecordTheirLengthNeeds) {
    struct Case {
        int run;
        std::string record;
    };
    // One null has a record of its own, 2 to 255 use a one-byte count, and from 256 on the count
    // takes four bytes, low byte first: 300 is 0x012c, written 2c 01 00 00. The s suffix keeps the
    // zero bytes, at which a plain literal would end when converted to a string.
    const std::vector<Case> cases = {
        {1, "\x0a"s},
        {2, "\x0d\x02"s},
        {255, "\x0d\xff"s},
        {256, "\x0e\x00\x01\x00\x00"s},
        {257, "\x0e\x01\x01\x00\x00"s},
        {300, "\x0e\x2c\x01\x00\x00"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a run of " << c.run);
        Graph graph;
        // One item more than the run, with just the last one set, so the nulls before it form a
        // single run of the wanted length.
        ArrayObject& names = graph.NewArray(TypeSpec::String(), static_cast<std::size_t>(c.run) + 1);
        names.items.back() = std::string("end");
        graph.root = &names;
        const std::string bytes = WriteOrFail(graph);
        // 0x06 is the tag that opens the string's record. Including it in the search shows that
        // the run ended here and was not continued by another null record.
        EXPECT_NE(bytes.find(c.record + "\x06"s), std::string::npos) << "the run, then the string after it";
        std::string error;
        const auto read = Read(bytes, error);
        ASSERT_TRUE(read.has_value()) << error;
        const ArrayObject& back = ArrayAt(&read->root);
        ASSERT_EQ(back.items.size(), static_cast<std::size_t>(c.run) + 1);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(back.items[static_cast<std::size_t>(c.run) - 1]));
        EXPECT_EQ(Get<std::string>(&back.items.back()), "end");
    }
}

TEST(Nrbf, WriterRefusesGraphsThatBreakTheirOwnTypes) {
    std::string error;
    Graph empty;
    EXPECT_FALSE(Write(empty, error).has_value());
    EXPECT_FALSE(error.empty());

    Graph mismatch;
    ClassObject& root =
        mismatch.NewClass(MakeType("T", Library, {{"n", TypeSpec::Of(PrimitiveType::Int32)}}));
    root.values[0] = std::string("not a number");
    mismatch.root = &root;
    EXPECT_FALSE(Write(mismatch, error).has_value());
    // A primitive of another width is refused as well: an Int16 is not widened to fit the Int32
    // member.
    root.values[0] = Primitive::Int16(1);
    EXPECT_FALSE(Write(mismatch, error).has_value());
}

// A valid stream to cut and corrupt: header, library 2, class 1 "C" with an Int32 and a String.
std::string SmallStream(const std::string& body) {
    std::string bytes = "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00"s;
    bytes += ("\x0c\x02\x00\x00\x00\x01L"s);
    return bytes + body;
}
// The literal is split before C because C is a hex digit: joined, \x01C would be read as a single
// escape. The text stops where the values of object 1 are due, so callers append an Int32 for n
// and then a record for s.
const std::string ClassHead = "\x05\x01\x00\x00\x00\x01"
                              "C\x02\x00\x00\x00\x01n\x01s\x00\x01\x08\x02\x00\x00\x00"s;

TEST(Nrbf, ReadsAHandWrittenStreamAndRejectsEachKindOfMalformedInput) {
    const std::string good = SmallStream(ClassHead + ("\x2a\x00\x00\x00\x06\x03\x00\x00\x00\x02hi\x0b"s));
    std::string error;
    // Reading stops at the 0x0b end record, so the extra text after it must not cause an error.
    const auto read = Read(good + "trailing bytes are not read", error);
    ASSERT_TRUE(read.has_value()) << error;
    const ClassObject& root = ObjectAt(&read->root);
    EXPECT_EQ(Get<Primitive>(root.Member("n")).AsInt32(), 42);
    EXPECT_EQ(Get<std::string>(root.Member("s")), "hi");

    // Every proper prefix has to fail, from the empty input to the one that lacks nothing but the
    // closing 0x0b.
    for (std::size_t length = 0; length < good.size(); ++length) {
        EXPECT_FALSE(Read(good.substr(0, length), error).has_value()) << "cut at " << length;
        EXPECT_FALSE(error.empty());
    }

    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Fills member n, so in the cases built as ClassHead + value the next record stands where the
    // value of s is due.
    const std::string value = "\x2a\x00\x00\x00"s;
    // Each case names a fragment the error must contain, so a stream rejected for some other
    // reason does not pass. The rectangular array claims 65535 * 65535 items, which is 4294836225
    // and does not fit in 32 signed bits. The null runs are set against an array of 2, once with 3
    // nulls and once with 0.
    const std::vector<Case> cases = {
        {"no header", ("\x0b"s), "header"},
        {"version 2.0", ("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x02\x00\x00\x00\x00\x00\x00\x00\x0b"s),
         "version"},
        {"unknown record", SmallStream("\x13"), "unknown"},
        {"remoting call", SmallStream("\x15"), "unsupported"},
        {"reference at the top level", SmallStream(("\x09\x01\x00\x00\x00\x0b"s)), "outside"},
        {"string length in six bytes", SmallStream(("\x06\x01\x00\x00\x00\x80\x80\x80\x80\x80\x01"s)),
         "five bytes"},
        {"string length beyond 2^31", SmallStream(("\x06\x01\x00\x00\x00\xff\xff\xff\xff\x0f"s)), "2^31"},
        {"string longer than the stream",
         SmallStream(("\x06\x01\x00\x00\x00\x7f"
                      "ab"s)),
         "truncated"},
        {"negative member count",
         SmallStream(("\x05\x01\x00\x00\x00\x01"
                      "C\xff\xff\xff\xff"s)),
         "negative"},
        {"member count beyond the stream",
         SmallStream(("\x05\x01\x00\x00\x00\x01"
                      "C\xff\xff\xff\x7f\x0b"s)),
         "beyond"},
        {"bad member type",
         SmallStream(("\x05\x01\x00\x00\x00\x01"
                      "C\x01\x00\x00\x00\x01n\x09"s)),
         "member type"},
        {"unknown library",
         SmallStream(("\x05\x01\x00\x00\x00\x01"
                      "C\x00\x00\x00\x00\x07\x00\x00\x00"s)),
         "library id 7"},
        {"library written twice", SmallStream(("\x0c\x02\x00\x00\x00\x01M\x0b"s)), "twice"},
        {"reference never written", SmallStream(ClassHead + value + ("\x09\x63\x00\x00\x00\x0b"s)),
         "id 99 never"},
        {"root never written", SmallStream(("\x06\x05\x00\x00\x00\x01x\x0b"s)), "never written"},
        {"object id twice", SmallStream(ClassHead + value + ("\x06\x01\x00\x00\x00\x01x\x0b"s)), "twice"},
        {"class id never written", SmallStream(("\x01\x01\x00\x00\x00\x09\x00\x00\x00\x0b"s)), "class id 9"},
        {"null run in a member", SmallStream(ClassHead + value + ("\x0d\x02\x0b"s)), "value belongs"},
        {"null run beyond its array", SmallStream(("\x10\x01\x00\x00\x00\x02\x00\x00\x00\x0d\x03\x0b"s)),
         "beyond the array"},
        {"empty null run", SmallStream(("\x10\x01\x00\x00\x00\x02\x00\x00\x00\x0d\x00\x0b"s)),
         "beyond the array"},
        {"absurd object array",
         SmallStream(("\x10\x01\x00\x00\x00\xff\xff\xff\x7f\x0e\xff\xff\xff\x7f\x0b"s)), "limit"},
        {"absurd primitive array", SmallStream(("\x0f\x01\x00\x00\x00\xff\xff\xff\x7f\x08\x0b"s)),
         "beyond the stream"},
        {"negative array length", SmallStream(("\x11\x01\x00\x00\x00\xfe\xff\xff\xff\x0b"s)), "negative"},
        {"absurd rectangular array",
         SmallStream(("\x07\x01\x00\x00\x00\x02\x02\x00\x00\x00\xff\xff\x00\x00\xff\xff\x00\x00\x02\x0b"s)),
         "limit"},
        {"bad rank", SmallStream(("\x07\x01\x00\x00\x00\x00\x02\x00\x00\x00"s)), "rank"},
        {"bad array type", SmallStream(("\x07\x01\x00\x00\x00\x09"s)), "array type"},
        {"bad primitive type", SmallStream(("\x0f\x01\x00\x00\x00\x01\x00\x00\x00\x04"s)), "primitive"},
        {"Char that is not UTF-8", SmallStream(("\x0f\x01\x00\x00\x00\x01\x00\x00\x00\x03\xff\x0b"s)),
         "UTF-8"},
        {"no message end", SmallStream(ClassHead + value + ("\x0a"s)), "truncated"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.bytes, error).has_value()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// The class records used here list member names but no types, so each value's own record has to
// tell what it is, and c ends up with the kind Object. The library record stands just before the
// value of b and must not be taken for that value. The member names are written as \x61, \x62 and
// \x63 because the letters a, b and c are hex digits and would extend the \x01 before them.
TEST(Nrbf, ReadsRecordsWithoutMemberTypesAndLibrariesDeclaredInline) {
    // SystemClassWithMembers 1 "S": a = MemberPrimitiveTyped Int32 42; b = (BinaryLibrary 2 "L")
    // ClassWithMembers 5 "C" in library 2 whose one member c is null.
    const std::string bytes = "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00"
                              "\x02\x01\x00\x00\x00\x01S\x02\x00\x00\x00\x01\x61\x01\x62"
                              "\x08\x08\x2a\x00\x00\x00"
                              "\x0c\x02\x00\x00\x00\x01L"
                              "\x03\x05\x00\x00\x00\x01"
                              "C\x01\x00\x00\x00\x01\x63\x02\x00\x00\x00\x0a"
                              "\x0b"s;
    std::string error;
    const auto read = Read(bytes, error);
    ASSERT_TRUE(read.has_value()) << error;
    const ClassObject& root = ObjectAt(&read->root);
    EXPECT_EQ(root.type->library, "");
    EXPECT_EQ(Get<Primitive>(root.Member("a")).AsInt32(), 42);
    const ClassObject& inner = ObjectAt(root.Member("b"));
    EXPECT_EQ(inner.type->name, "C");
    EXPECT_EQ(inner.type->library, "L");
    EXPECT_EQ(inner.type->members[0].type.kind, BinaryType::Object);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*inner.Member("c")));
    const auto again = Read(WriteOrFail(*read), error);
    ASSERT_TRUE(again.has_value()) << error;
    EXPECT_EQ(Get<Primitive>(ObjectAt(&again->root).Member("a")).AsInt32(), 42);
}

TEST(Nrbf, NestingAndRepeatedTextStayWithinTheLimits) {
    // Value types nested inside one another, each a class "V" holding one V.
    std::string nested =
        SmallStream(("\x05\xff\xff\xff\xff\x01V\x01\x00\x00\x00\x01v\x04\x01V\x02\x00\x00\x00"
                     "\x02\x00\x00\x00"s));
    // Each pass puts another V into the single member of the one before: a record that gives a new
    // object id and takes its class from object -1. With the outermost one that makes 199 levels.
    for (int i = 2; i < 200; ++i) {
        const std::int32_t id = -i;
        nested += '\x01';
        for (int b = 0; b < 4; ++b) {
            nested += static_cast<char>(static_cast<std::uint32_t>(id) >> (8 * b));
        }
        nested += ("\xff\xff\xff\xff"s);
    }
    std::string error;
    EXPECT_FALSE(Read(nested, error).has_value());
    // The stream also breaks off without an innermost value or an end record, so the text is
    // checked to make sure depth was the reason and not truncation.
    EXPECT_NE(error.find("deeper"), std::string::npos) << error;

    // One long string referred to by many items.
    std::string repeated = SmallStream(("\x06\x05\x00\x00\x00\x80\x08"s) + std::string(1024, 'x') +
                                       ("\x10\x01\x00\x00\x00\x00\x01\x00\x00"s));
    // The string is stored once, its length written as 80 08: seven bits per byte, low first, so 0
    // + 8 * 128 = 1024. The 256 references to it add up to 262144 bytes of text, although the
    // stream stays small.
    for (int i = 0; i < 256; ++i) {
        repeated += ("\x09\x05\x00\x00\x00"s);
    }
    repeated += '\x0b';
    ReadLimits limits;
    // 102400 bytes lies below the 262144 counted over the references. The same stream is read
    // again with the default limits at the end, which shows that this limit alone makes it fail.
    limits.maxTextBytes = 100 * 1024;
    EXPECT_FALSE(Read(repeated, error, limits).has_value());
    EXPECT_NE(error.find("text"), std::string::npos) << error;
    EXPECT_TRUE(Read(repeated, error).has_value()) << error;
}

} // namespace
