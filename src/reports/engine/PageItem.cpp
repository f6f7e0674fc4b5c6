#include "reports/engine/PageItem.h"

const ItemStyle& PageItem::plainStyle()
{
    static const ItemStyle plain;
    return plain;
}

ItemStyle& PageItem::editStyle()
{
    if (!style_ || style_.use_count() > 1)
        style_ = std::make_shared<ItemStyle>(style());
    return *style_;
}

bool PageItem::operator==(const PageItem& other) const
{
    return kind == other.kind && rect == other.rect && text == other.text && html == other.html
        && style() == other.style() && line == other.line && shape == other.shape && image == other.image
        && keepAspectRatio == other.keepAspectRatio && stretchPicture == other.stretchPicture
        && centerPicture == other.centerPicture;
}
