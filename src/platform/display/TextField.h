// A box of text; 100 x 100 when new. Text starts 2 pixels in from the top left,
// "\n" breaks the line, nothing outside the box shows.
#pragma once

#include <memory>
#include <string>

#include "DisplayObject.h"
#include "TextFormat.h"

namespace nme {

class TextField : public DisplayObject {
  public:
    TextField();
    ~TextField() override;

    bool selectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format) { defaultFormat_ = format; }
    const std::string& text() const { return text_; }
    // The text takes the default format as it stands now.
    void setText(const std::string& text);
    const TextFormat& textFormat() const { return format_; }
    double width() const override { return width_; }
    void setWidth(double width) { width_ = width; }
    double height() const override { return height_; }
    void setHeight(double height) { height_ = height; }

    DisplayObject* hitTest(double px, double py) override;
    void render(Renderer& renderer) override;

  private:
    // The laid-out text, kept until the text is set again.
    struct Layout;

    bool selectable_ = true;
    TextFormat defaultFormat_;
    TextFormat format_;
    std::string text_;
    double width_ = 100;
    double height_ = 100;
    std::unique_ptr<Layout> layout_;
};

}  // namespace nme
