// A label. With a phrase key it shows the key's translation in the current language and
// translates again when the language changes; otherwise it shows its plain text. Lines
// wrap at the rectangle's width (or overflow), align by the nine anchors, and with best
// fit the size shrinks between the min and max sizes until the text fits.
#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/TextAnchor.h"
#include "platform/ui/UiFonts.h"

struct ImFont;

namespace gn {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

template <>
struct EnumTraits<HorizontalWrapMode> {
    static const std::vector<std::pair<std::string, HorizontalWrapMode>>& Values();
};
template <>
struct EnumTraits<VerticalWrapMode> {
    static const std::vector<std::pair<std::string, VerticalWrapMode>>& Values();
};
template <>
struct EnumTraits<FontStyle> {
    static const std::vector<std::pair<std::string, FontStyle>>& Values();
};

class Text : public Graphic {
    GN_COMPONENT(Text, Graphic)
public:
    static void Fields(FieldList& f);

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1.0f;

    // What is shown: the translation of the phrase key, or the plain text.
    const std::string& GetText() const;
    // Shows plain text (no phrase key).
    void SetText(const std::string& value);
    const std::string& PhraseKey() const { return phraseKey_; }
    // Shows the key's translation; "" goes back to the plain text.
    void SetPhraseKey(const std::string& key);

    void OnEnable() override;
    void OnDisable() override;
    void OnValidate() override;
    void Populate(UiDrawContext& context, const RectTransform& rect) override;
    Vector2 PreferredSize() const override;

    // The lines of the last layout (tests and measurement).
    struct Line {
        uint32_t begin, end;
        float width;  // pixels
    };
    const std::vector<Line>& Lines() const { return layout_.lines; }
    // The pixel size drawn in the last layout (after best fit and canvas scale).
    float DrawnPixelSize() const { return layout_.pixelSize; }
    // Lays the text out for a rectangle of this many pixels at this canvas scale.
    void LayoutFor(float widthPixels, float heightPixels, float scale) const;

private:
    void Retranslate() const;
    std::string text_;
    std::string phraseKey_;
    mutable std::string shown_;
    mutable std::string translatedKey_;
    mutable bool translated_ = false;
    mutable uint32_t version_ = 1;
    EventConnection languageChanged_;

    struct LayoutCache {
        uint32_t version = 0;
        float width = -1, height = -1, scale = -1;
        int fontSize = -1, minSize = -1, maxSize = -1;
        bool bestFit = false, wrap = false;
        FontStyle style = FontStyle::Normal;
        float spacing = 0;
        float pixelSize = 0;
        ImFont* font = nullptr;
        std::vector<Line> lines;
    };
    mutable LayoutCache layout_;
};

}  // namespace gn
