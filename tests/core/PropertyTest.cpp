/*
 * Covers small property types (a ranged slider, two bit sets, layer names and masks) and the
 * components that remove themselves or their object depending on the build. The bit sets are named
 * through an enum registered here, whose values 0 to 2 serve as bit indices. The layer table is
 * shared static state, so the layer test starts from the default table and puts it back at the
 * end.
 */
#include "core/DevelopmentOnly.h"
#include "core/Disable_Object_Amazon.h"
#include "core/Disable_Object_Partner.h"
#include "core/Platform.h"
#include "core/Property/EnumFlags.h"
#include "core/Property/EnumMask.h"
#include "core/Property/LayerMaskEnum.h"
#include "core/Property/LayerMaskShared.h"
#include "core/Property/MinMaxSlider.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"

namespace {

using namespace Tamboro::Tools::Property;

enum class Weekday { Mon, Tue, Wed };
const platform::EnumInfo& weekdays = platform::RegisterEnum<Weekday>(
    "CoreTests.Weekday", {{"Mon", Weekday::Mon}, {"Tue", Weekday::Tue}, {"Wed", Weekday::Wed}});

class PropertyTest : public testing_support::EngineFixture {};

TEST_F(PropertyTest, SliderEvaluatesClampedAndDrawsWithinItsRange) {
    MinMaxSlider slider;
    slider.min = 2.0f;
    slider.max = 6.0f;
    // Evaluate is linear between min and max: 0.5 gives 2 + 0.5 * 4 = 4. Values of t outside 0 to
    // 1 stop at the ends.
    for (const auto& [t, expected] :
         std::vector<std::pair<float, float>>{{-1, 2}, {0, 2}, {0.5f, 4}, {1, 6}, {2, 6}}) {
        EXPECT_FLOAT_EQ(slider.Evaluate(t), expected) << "t = " << t;
    }
    // Draws cannot be predicted, so only the range is checked; both ends are allowed.
    for (int i = 0; i < 200; ++i) {
        const float value = slider.Random();
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 6.0f);
    }
    slider.limitMin = 0.0f;
    slider.limitMax = 255.0f;
    // 51 / 255 = 0.2, and reversed 1 - 0.2 = 0.8.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(51.0f), 0.2f);
    slider.reverseSlider = true;
    EXPECT_FLOAT_EQ(slider.NormalizedValue(51.0f), 0.8f);
    // Both limits are now 0. An empty range gives 0, even with the slider still reversed.
    slider.limitMax = 0.0f;
    EXPECT_FLOAT_EQ(slider.NormalizedValue(51.0f), 0.0f);
}

TEST_F(PropertyTest, BitSetsSetClearFlipAndName) {
    EnumMask mask;
    EXPECT_EQ(mask.ToString(weekdays), "( ... )");
    mask.Set(0);
    mask.Set(2);
    // Bits 0 and 2 make 1 + 4 = 5.
    EXPECT_EQ(mask.raw(), 5);
    EXPECT_EQ(mask.ToString(weekdays), "Mon, Wed");
    // Flipping bit 2 turns 5 into 1, and flipping bit 1 then turns 1 into 3.
    mask.Inverse(2);
    mask.Inverse(1);
    EXPECT_EQ(mask, 3);
    mask.USet(0);
    EXPECT_TRUE(mask.IsSet(1));
    EXPECT_FALSE(mask.IsSet(0));
    mask.Set(31);
    mask.Set(-1);
    EXPECT_EQ(mask.raw(), 2) << "indices outside 0..30 change nothing";
    mask.Set(30);
    EXPECT_TRUE(mask.IsSet(30));
    EnumMask other;
    // Bits 1 and 2. The mask holds bits 1 and 30, so just bit 1 is common to both.
    other.flag = 6;
    EXPECT_EQ(mask & other, 2);
    EXPECT_EQ(mask | other, (1 << 30) | 6);

    EnumFlags flags;
    flags.Set(1);
    EXPECT_TRUE(flags.IsSet(65)) << "index 65 is bit 1";
    flags.Set(63);
    EXPECT_EQ(flags.raw(), (std::uint64_t{1} << 63) | 2u);
    // The index wraps at 64: 129 is bit 1 again, which this clears.
    flags.Inverse(129);
    EXPECT_FALSE(flags.IsSet(1));
    // Bit 63 is still set but has no enumerator, so the text is the same as for an empty set.
    EXPECT_EQ(flags.ToString(weekdays), "( ... )");
    flags.Set(2);
    EXPECT_EQ(flags.ToString(weekdays), "Wed");
    EnumFlags same;
    same.flags = flags.flags;
    EXPECT_EQ(flags, same);
}

TEST_F(PropertyTest, LayerNamesAndMasksFromTheTable) {
    LayerMaskEnum layer;
    layer.id = 33;
    // The id wraps at 32: 33 is bit 1, hence 2.
    EXPECT_EQ(layer.BitMask(), 2);

    LayerMaskShared::SetMask(std::nullopt);
    EXPECT_EQ(LayerMaskShared::NameToLayer("Default"), 0);
    // An unknown name adds nothing to the mask and, as the error count further down confirms, logs
    // no error, unlike NameToLayer.
    EXPECT_EQ(LayerMaskShared::GetMask({"Default", "Nothing"}), 1);
    EXPECT_EQ(LayerMaskShared::LayerToName(3), "");

    LayerMaskShared::SetMask(std::vector<std::string>{"Default", "Sky", "Ground", "", "Ghosts"});
    EXPECT_EQ(LayerMaskShared::NameToLayer("Ghosts"), 4);
    // Bits are added, not or-ed: layer 4 is 16, and 16 + 16 = 32, which is the bit of layer 5.
    EXPECT_EQ(LayerMaskShared::GetMask({"Ghosts", "Ghosts"}), 32) << "a name given twice counts twice";
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(LayerMaskShared::NameToLayer("Water"), -1);
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "ERREUR DE TES MORTS"), 1);

    const std::vector<std::pair<int, std::string>> names = {
        {-1, ""}, {1, "Sky"}, {5, ""}, {32, ""}, {33, ""}};
    for (const auto& [index, expected] : names) {
        EXPECT_EQ(LayerMaskShared::LayerToName(index), expected) << "layer " << index;
    }
    // Four of the five indices gave an empty name but just one logged this error, so an empty name
    // does not imply a logged one.
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Layer index out of bounds"), 1);
    // Restores the default table for later tests.
    LayerMaskShared::SetMask(std::nullopt);
}

TEST_F(PropertyTest, BuildDependentComponentsRemoveWhatTheBuildWants) {
    auto* partner = CreateObject("Partner");
    partner->AddComponent<Tamboro::Tools::Disable_Object_Partner>();
    auto* amazon = CreateObject("Amazon");
    amazon->AddComponent<Tamboro::Tools::Disable_Object_Amazon>();
    auto* development = CreateObject("Development");
    development->AddComponent<Tamboro::Tools::DevelopmentOnly>();
    StepFrames(1);
    std::vector<std::string> left;
    for (platform::SceneObject* root : world().activeScene().GetRootGameObjects()) {
        left.push_back(root->name());
    }
#ifdef NDEBUG
    // With NDEBUG the development object goes as well; the partner object is removed in both kinds
    // of build.
    EXPECT_EQ(left, std::vector<std::string>{"Amazon"});
#else
    // Without NDEBUG the development object stays and loses only its marker component.
    EXPECT_EQ(left, (std::vector<std::string>{"Amazon", "Development"}));
    EXPECT_EQ(development->GetComponent<Tamboro::Tools::DevelopmentOnly>(), nullptr);
#endif
    EXPECT_EQ(Tamboro::Tools::PlatformIdentifier::platform, Tamboro::Tools::Platform::ANDROID);
}

} // namespace
