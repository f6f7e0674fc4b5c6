// The heights stretched memos grow to: the short way for a line of plain
// letters gives what laying the text out gives, for every kind of text.

#include "reports/engine/TemplateObject.h"
#include "reports/engine/TextHeights.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHeights, EveryTextGetsTheHeightItsLayoutHas)
{
    struct Object
    {
        const char* font;
        int pixels;
        qreal width;
        bool wordWrap;
        qreal extraLeading;
    };
    const Object objects[] = {
        {"Arial", 13, 200, true, 0},      {"Arial", 13, 200, false, 0},  {"Courier New", 16, 90, true, 0},
        {"Tahoma", 11, 400, true, 3},     {"Arial", 13, 8, true, 0},     {"Times New Roman", 20, 150, true, 0},
    };
    const char* const texts[] = {
        "1",
        "Müşteri 001",
        "İstanbul Şişli Çağlayan Ğ ı İ",
        "A text long enough to run over the width of the narrower frames and wrap onto further lines",
        "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
        "two\nlines",
        "trailing spaces        ",
        "   leading spaces",
        "tab\there",
        "中文 mixed with Latin",
        "€ 1.234,56",
    };
    for (const Object& o : objects) {
        TemplateObject object;
        object.rect = QRectF(0, 0, o.width + 2 * object.style.gapX, 20);
        object.style.font.family = QString::fromUtf8(o.font);
        object.style.font.pixelHeight = o.pixels;
        object.style.wordWrap = o.wordWrap;
        object.style.extraLeading = o.extraLeading;
        TextHeights heights;
        for (const char* t : texts) {
            const QString text = QString::fromUtf8(t);
            // The object may be measured after its cached line, and before.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_DOUBLE_EQ(heights.of(object, text), TextHeights::exact(object, text))
                    << o.font << " " << o.pixels << "px, " << o.width << " wide, wrap " << o.wordWrap << ": " << t;
        }
    }
}

} // namespace
