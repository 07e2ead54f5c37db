#pragma once
// Text: a label. The string is kept exactly as written, rich-text tags such as
// "<color=#50BC31>" included; parsedText() is what would show.
// maxVisibleCharacters limits the characters shown (typing effects); -1 shows all.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public ComponentT<Text, Graphic>, public ILayoutElement {
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        detail::LayoutInputsChanged();
    }
    /// Font resource name (empty: the default font).
    std::string font;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Whether tags are markup (true) or shown as written.
    bool richText = true;
    float lineSpacing = 1.0f;
    /// Characters shown, counted in the parsed text; -1: all.
    int maxVisibleCharacters = -1;

    /// The text without markup tags (the text itself when richText is off).
    std::string parsedText() const;
    /// Characters (code points) of the parsed text.
    int characterCount() const;
    /// The parsed text cut to maxVisibleCharacters.
    std::string visibleText() const;
    /// The length of the rich-text tag starting at `at` ("<b>", "</color>", "<size=40>": a
    /// letter after "<" or "</", no "<" before the closing ">"); 0 when none starts there.
    static size_t TagLength(std::string_view s, size_t at);

    // Layout: a rough measure from the font size (half an em a character, one
    // line height a line), so that fitters and groups can size labels.
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

private:
    std::string text_;
};

} // namespace engine
