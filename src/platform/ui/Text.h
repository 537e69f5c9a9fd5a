#pragma once

#include "platform/drawing/text/TextLayout.h"
#include "platform/drawing/text/TextQuads.h"
#include "platform/object/RunState.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

/// A text label in its rectangle: fontSize units high, wrapped at the rectangle's width where its
/// script allows (unless it overflows), placed by its alignment. With richText, <b>, <i>, <color>,
/// <size> and <link> tags style it; "the link under a point" answers which link a tap falls on.
/// The text is laid out once, as styled runs, by the platform's text layout, and drawn glyph by
/// glyph from the glyph atlas.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;

    Text() = default;
    Text(const Text& other) = default;

    void Populate(GraphicMesh& mesh, const GraphicContext& context) const override;
    /// The size the whole text takes unwrapped (width) or wrapped at the rectangle (height).
    float preferredWidth() const;
    float preferredHeight() const;

    /// The index of the link under a screen point, or -1.
    int FindIntersectingLink(const glm::vec2& screenPoint) const;
    /// The id a link tag gave, by index; empty when there is no such link.
    std::string linkId(int index) const;
    int linkCount() const;
    /// Sets the text (and marks the drawing changed when it differs).
    void SetText(const std::string& value);

private:
    /// Where a link's text stands on one line, in the rectangle's units.
    struct LinkArea {
        Rect area;
        int link = -1;
    };
    /// What a layout was made from: one differing field makes it again.
    struct LayoutKey {
        std::string text;
        int fontSize = 0;
        bool richText = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
        float lineSpacing = 1.0f;
        float pixelsPerUnit = 0.0f;
        Rect rect;

        bool operator==(const LayoutKey&) const = default;
    };
    struct Layout {
        std::optional<LayoutKey> key;
        std::vector<text::StyledRun> runs;
        text::TextLayout text;
        /// Made when first drawn, and again when the glyph atlas starts over.
        text::TextQuads quads;
        /// The block's top left in the rectangle's units (y up).
        glm::vec2 origin{0.0f};
        std::vector<LinkArea> linkAreas;
        std::vector<std::string> links;
        glm::vec2 extent{0.0f};
    };
    Layout& LaidOut(Layout& cache, float pixelsPerUnit, const Rect& rect) const;
    void Build(Layout& layout) const;
    /// The layout as last drawn, or one made for the links when it was never drawn.
    const Layout& LinksLaidOut() const;

    // As last drawn, and as last measured (unwrapped, and wrapped at its width) for the layout
    // of its parents, each kept apart so that asking both sizes every frame draws nothing again.
    mutable RunState<Layout> _drawn;
    mutable RunState<Layout> _measuredWide;
    mutable RunState<Layout> _measured;
};

/// A text label whose tags are on by default.
class RichTextLabel : public Text {
public:
    RichTextLabel() { richText = true; }
    RichTextLabel(const RichTextLabel& other) = default;
};

} // namespace platform
