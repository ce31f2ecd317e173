/*
 * Chooses the string to show, breaks it into measured lines and sends them to the draw list.
 * Retranslate raises version_ when the shown string changes, and LayoutFor compares that number,
 * along with the box, scale and font settings, to decide whether its cached lines still hold.
 * Populate draws from that cache, so it must call LayoutFor first. PreferredSize measures on its
 * own and leaves the cache alone.
 */
#include "platform/ui/Text.h"

#include <cfloat>

#include "platform/core/Registration.h"
#include "platform/core/SceneLoader.h"
#include "platform/localisation/Localisation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

namespace gn {

GN_REGISTER(Text)

const std::vector<std::pair<std::string, HorizontalWrapMode>>& EnumTraits<HorizontalWrapMode>::Values() {
    static const std::vector<std::pair<std::string, HorizontalWrapMode>> v = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                               {"Overflow", HorizontalWrapMode::Overflow}};
    return v;
}
const std::vector<std::pair<std::string, VerticalWrapMode>>& EnumTraits<VerticalWrapMode>::Values() {
    static const std::vector<std::pair<std::string, VerticalWrapMode>> v = {{"Truncate", VerticalWrapMode::Truncate},
                                                                             {"Overflow", VerticalWrapMode::Overflow}};
    return v;
}
const std::vector<std::pair<std::string, FontStyle>>& EnumTraits<FontStyle>::Values() {
    static const std::vector<std::pair<std::string, FontStyle>> v = {{"Normal", FontStyle::Normal},
                                                                      {"Bold", FontStyle::Bold}};
    return v;
}

void Text::Fields(FieldList& f) {
    f.Add("text", &Text::text_)
        .Add("phraseKey", &Text::phraseKey_)
        .Add("fontSize", &Text::fontSize)
        .Add("fontStyle", &Text::fontStyle)
        .Add("alignment", &Text::alignment)
        .Add("horizontalOverflow", &Text::horizontalOverflow)
        .Add("verticalOverflow", &Text::verticalOverflow)
        .Add("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Add("resizeTextMinSize", &Text::resizeTextMinSize)
        .Add("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Add("lineSpacing", &Text::lineSpacing);
}

void Text::OnValidate() {
    if (fontSize <= 0) throw ValidationFailure("fontSize must be positive");
    if (resizeTextMinSize <= 0 || resizeTextMaxSize < resizeTextMinSize)
        throw ValidationFailure("resizeTextMinSize..resizeTextMaxSize must be a positive range");
    // Loading writes the text and key fields without going through the setters, so the next
    // GetText has to rebuild the shown string.
    translated_ = false;
}

const std::string& Text::GetText() const {
    if (!translated_ || translatedKey_ != phraseKey_) Retranslate();
    return shown_;
}

void Text::SetText(const std::string& value) {
    text_ = value;
    // Retranslate prefers a key over plain text, so a key left in place would hide the new text.
    phraseKey_.clear();
    Retranslate();
}

void Text::SetPhraseKey(const std::string& key) {
    phraseKey_ = key;
    Retranslate();
}

void Text::Retranslate() const {
    std::string next = phraseKey_.empty() ? text_ : Localisation::Translate(phraseKey_);
    translatedKey_ = phraseKey_;
    translated_ = true;
    // The version rises only on a real difference, so setting the same text each frame, or a
    // language with the same wording, keeps the line layout.
    if (next != shown_) {
        shown_ = std::move(next);
        ++version_;
    }
}

void Text::OnEnable() {
    // The language may have changed while this component was disabled and not connected to the
    // event.
    Retranslate();
    languageChanged_ = Connect(Localisation::OnLanguageChanged, [this] { Retranslate(); });
}

void Text::OnDisable() { languageChanged_.Disconnect(); }

namespace {

// Steps over one whole UTF-8 character by skipping continuation bytes, whose top two bits are 10;
// a two-byte character moves the pointer by two. The caller must make sure that s is before end.
const char* NextUtf8(const char* s, const char* end) {
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;
    return s;
}

// extraWidth widens every line (the second stroke of bold text).
void BreakLines(ImFont* font, float size, const char* begin, const char* end, float wrapWidth, float extraWidth,
                std::vector<Text::Line>& out) {
    out.clear();
    // The word wrapper takes a scale relative to the font's built size, while CalcTextSizeA takes
    // the size itself: a font built at 32 and drawn at 16 wraps with 0.5.
    float scale = size / font->FontSize;
    // Zero means no wrapping, so a very narrow box is held at 1 to keep taking the extra width off
    // from turning wrapping off.
    if (wrapWidth > 0.0f) wrapWidth = std::max(1.0f, wrapWidth - extraWidth);
    const char* s = begin;
    // The comparison includes end so that empty text gives one empty line and text ending in a
    // newline gets a last blank line.
    while (s <= end) {
        const char* paragraphEnd = static_cast<const char*>(memchr(s, '\n', end - s));
        if (!paragraphEnd) paragraphEnd = end;
        const char* p = s;
        do {
            const char* lineEnd = paragraphEnd;
            if (wrapWidth > 0.0f) {
                lineEnd = font->CalcWordWrapPositionA(scale, p, paragraphEnd, wrapWidth);
                // In a box narrower than one character the wrapper may not advance. Taking one
                // whole character keeps the loop moving and does not split a UTF-8 sequence.
                if (lineEnd <= p && p < paragraphEnd) lineEnd = NextUtf8(p, paragraphEnd);
                if (lineEnd > paragraphEnd) lineEnd = paragraphEnd;
            }
            // Trailing spaces do not count towards the width or alignment.
            const char* visibleEnd = lineEnd;
            while (visibleEnd > p && (visibleEnd[-1] == ' ' || visibleEnd[-1] == '\r')) --visibleEnd;
            float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, p, visibleEnd).x + extraWidth;
            out.push_back({static_cast<uint32_t>(p - begin), static_cast<uint32_t>(visibleEnd - begin), width});
            // Spaces at a wrap point are dropped so the next line does not start indented; spaces
            // that open a paragraph are kept.
            p = lineEnd;
            while (p < paragraphEnd && *p == ' ') ++p;
        } while (p < paragraphEnd);
        // Skips the newline. After the last paragraph this lands past end, which finishes the
        // loop.
        s = paragraphEnd + 1;
    }
}

}  // namespace

void Text::LayoutFor(float width, float height, float scale) const {
    // This has to come before the cache test, because GetText may retranslate and raise version_.
    const std::string& shown = GetText();
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    LayoutCache& c = layout_;
    // The position is not part of the comparison, so text that only moves keeps its lines.
    if (c.version == version_ && c.width == width && c.height == height && c.scale == scale &&
        c.fontSize == fontSize && c.bestFit == resizeTextForBestFit && c.minSize == resizeTextMinSize &&
        c.maxSize == resizeTextMaxSize && c.wrap == wrap && c.style == fontStyle && c.spacing == lineSpacing)
        return;
    c.version = version_;
    c.width = width;
    c.height = height;
    c.scale = scale;
    c.fontSize = fontSize;
    c.bestFit = resizeTextForBestFit;
    c.minSize = resizeTextMinSize;
    c.maxSize = resizeTextMaxSize;
    c.wrap = wrap;
    c.style = fontStyle;
    c.spacing = lineSpacing;

    const char* b = shown.data();
    const char* e = b + shown.size();
    auto layoutAt = [&](int size) {
        // Lines are measured in screen pixels, like the box: font size 14 at scale 2 is laid out
        // at 28.
        c.pixelSize = static_cast<float>(size) * scale;
        c.font = UiFonts::For(fontStyle, c.pixelSize);
        float bold = fontStyle == FontStyle::Bold ? UiFonts::BoldOffset(c.pixelSize) : 0.0f;
        BreakLines(c.font, c.pixelSize, b, e, wrap ? std::max(width, 1.0f) : 0.0f, bold, c.lines);
    };
    auto fits = [&] {
        float h = static_cast<float>(c.lines.size()) * c.pixelSize * lineSpacing;
        // Half a pixel of slack keeps rounding from rejecting a size that just fits.
        if (h > height + 0.5f) return false;
        for (auto& l : c.lines)
            if (l.width > width + 0.5f) return false;
        return true;
    };
    if (!resizeTextForBestFit) {
        layoutAt(fontSize);
        return;
    }
    // The largest size that fits, by halving the range.
    int lo = resizeTextMinSize, hi = resizeTextMaxSize, best = resizeTextMinSize;
    // With a range of 10 to 40 where 18 is the largest fit, it tries 25, 17, 21, 19 and 18. This
    // relies on every size below a fitting one fitting too.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        layoutAt(mid);
        if (fits()) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may not be the best one, so the cache is filled again. If no size fits,
    // the minimum is used.
    layoutAt(best);
}

// Measures at the authored font size with no canvas scale, wrapping or best fit, so only newlines
// break lines. Two lines at size 20 with spacing 1.2 are 48 high.
Vector2 Text::PreferredSize() const {
    const std::string& shown = GetText();
    float size = static_cast<float>(fontSize);
    ImFont* font = UiFonts::For(fontStyle, size);
    std::vector<Line> lines;
    float bold = fontStyle == FontStyle::Bold ? UiFonts::BoldOffset(size) : 0.0f;
    BreakLines(font, size, shown.data(), shown.data() + shown.size(), 0.0f, bold, lines);
    float w = 0.0f;
    for (auto& l : lines) w = std::max(w, l.width);
    return Vector2(w, static_cast<float>(lines.size()) * size * lineSpacing);
}

void Text::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    Rect s = rt.ScreenRect();
    if (s.width <= 0.0f || s.height <= 0.0f) return;
    ImU32 colour = UiDrawContext::Pack(DrawColor(ctx.alpha));
    // Fully transparent text is dropped before any layout work is done.
    if ((colour >> IM_COL32_A_SHIFT) == 0) return;
    float scale = rt.WorldScale().y;
    LayoutFor(s.width, s.height, scale);
    const LayoutCache& c = layout_;
    if (c.lines.empty() || !c.font) return;
    float lineHeight = c.pixelSize * lineSpacing;
    float total = lineHeight * static_cast<float>(c.lines.size());
    // The alignment counts three columns per row: value 5 is column 2, row 1, which is
    // right-aligned and vertically centred.
    int column = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;
    float top = s.y + s.height;  // screen y of the rectangle's top edge
    // y counts upwards, so lines start here and go down. Text taller than its box overhangs: 120
    // in a box of 100 starts 10 above the top when centred and 20 above when bottom-aligned.
    float y = top - (row == 0 ? 0.0f : row == 1 ? (s.height - total) * 0.5f : s.height - total);
    const char* base = GetText().data();
    bool truncate = verticalOverflow == VerticalWrapMode::Truncate;
    for (auto& line : c.lines) {
        float lineBottom = y - lineHeight;
        // Later lines are lower still, so the first one past the bottom edge ends the drawing.
        if (truncate && lineBottom < s.y - 0.5f) break;
        // A line above the top edge is skipped but still moves y down, so the lines after it keep
        // their places.
        if (truncate && y > top + 0.5f) {
            y = lineBottom;
            continue;
        }
        float x = s.x + (column == 0 ? 0.0f : column == 1 ? (s.width - line.width) * 0.5f : s.width - line.width);
        if (line.end > line.begin) {
            // Rounding to whole pixels keeps the glyphs from being blurred across two.
            ImVec2 at = ctx.ToIm(std::floor(x + 0.5f), std::floor(y + 0.5f));
            ctx.list->AddText(c.font, c.pixelSize, at, colour, base + line.begin, base + line.end);
            // Bold is the same line drawn again, shifted right. BreakLines has already added that
            // shift to the line's width, so alignment allows for it.
            if (fontStyle == FontStyle::Bold && UiFonts::BoldOffset(c.pixelSize) > 0.0f)
                ctx.list->AddText(c.font, c.pixelSize, ImVec2(at.x + UiFonts::BoldOffset(c.pixelSize), at.y), colour,
                                  base + line.begin, base + line.end);
        }
        y = lineBottom;
    }
}

}  // namespace gn
