/*
 * Checks that a list of base-class pointers can be read from JSON when each element names its own
 * registered type. The records are registered with their bases and fields when the file's
 * constants are initialised, and the test then reads five elements, two good and three bad. One
 * good element is written back through its base pointer to show that its real type and inherited
 * fields survive.
 */
#include "platform/data/ValueReader.h"
#include "platform/data/ValueWriter.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace platform;

struct Shape {
    virtual ~Shape() = default;
    virtual int Corners() const = 0;
    std::string label;
};
struct Square : Shape {
    int Corners() const override { return 4; }
    float side = 1.0f;
};
// Two levels below Shape, so label and side must be found through the chain of bases, and Corners
// is inherited from Square.
struct Tile : Square {
    int colour = 0;
};
// Registered like the others but not derived from Shape, so its name is known and still does not
// fit the list.
struct Loose {
    int x = 0;
};
struct Holder {
    std::vector<std::shared_ptr<Shape>> shapes;
};

// Constants in one file are initialised from top to bottom, so a base is registered before the
// record that names it.
const auto shape = RegisterRecord<Shape>("Tests.Typed.Shape").Field("label", &Shape::label);
const auto square = RegisterRecord<Square, Shape>("Tests.Typed.Square").Field("side", &Square::side);
const auto tile = RegisterRecord<Tile, Square>("Tests.Typed.Tile").Field("colour", &Tile::colour);
const auto loose = RegisterRecord<Loose>("Tests.Typed.Loose").Field("x", &Loose::x);
const auto holder = RegisterRecord<Holder>("Tests.Typed.Holder").Field("shapes", &Holder::shapes);

TEST(TypedRecordTest, AFamilyOfRecordsIsReadByTheTypeEachNamesAndWrittenBack) {
    testing_support::LogCapture log;
    const Json data = Json::parse(R"({"shapes": [
        {"type": "Tests.Typed.Square", "label": "a", "side": 2},
        {"type": "Tests.Typed.Tile", "label": "b", "side": 3, "colour": 5},
        {"type": "Tests.Typed.Loose", "x": 1},
        {"type": "Tests.Typed.Shape"},
        {"label": "untyped"}
    ]})");
    Holder read;
    ReadContext context("shapes.json");
    EXPECT_FALSE(ReadValue(read, data, context));
    // One error each for Loose, which is no Shape, for Shape, which is abstract and cannot be
    // made, and for the element without a type.
    EXPECT_EQ(context.errorCount(), 3);
    // A bad element keeps its place, so the indices below match those in the JSON.
    ASSERT_EQ(read.shapes.size(), 5u);
    ASSERT_NE(read.shapes[0], nullptr);
    EXPECT_EQ(read.shapes[0]->label, "a");
    // The cast to a reference throws on a wrong type, which fails the test without a separate null
    // check.
    EXPECT_EQ(dynamic_cast<Square&>(*read.shapes[0]).side, 2.0f);
    auto* tiled = dynamic_cast<Tile*>(read.shapes[1].get());
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->label, "b");
    EXPECT_EQ(tiled->colour, 5);
    EXPECT_EQ(tiled->Corners(), 4);
    EXPECT_EQ(read.shapes[2], nullptr);
    EXPECT_EQ(read.shapes[3], nullptr);

    WriteContext writing;
    Json written;
    // The static type here is a pointer to Shape, so the name Tile can come only from the object
    // itself.
    WriteValue(written, read.shapes[1], writing);
    EXPECT_EQ(written["type"], "Tests.Typed.Tile");
    EXPECT_EQ(written["colour"], 5);
    EXPECT_EQ(written["label"], "b");
}

} // namespace
