/*
 * Keeps a page item small. The style is shared until someone edits it, and is then copied. The
 * rarely used parts live in one shared block that is allocated only when a value other than its
 * default is set, so a setter given a default value leaves a missing block missing.
 */
#include "reports/engine/PageItem.h"

const ItemStyle& PageItem::plainStyle()
{
    static const ItemStyle plain;
    return plain;
}

ItemStyle& PageItem::editStyle()
{
    // A style also held elsewhere (reference count above 1) is copied first, so the items sharing
    // it keep theirs; with no style, the plain style is copied.
    if (!style_ || style_->ref.loadRelaxed() > 1)
        style_ = makeItemStyle(style());
    return style_->style;
}

PageItem::Rare& PageItem::rare()
{
    if (!rare_)
        rare_ = new Rare;
    return *rare_;
}

QLineF PageItem::line() const
{
    return rare_ && rare_->ownLine ? rare_->line : QLineF(rect.topLeft(), rect.bottomRight());
}

void PageItem::setLine(const QLineF& line)
{
    // A line equal to the frame's diagonal is not stored: line() and translate() derive it from
    // rect instead.
    if (line == QLineF(rect.topLeft(), rect.bottomRight())) {
        if (rare_ && rare_->ownLine)
            rare_->ownLine = false;
        return;
    }
    rare().line = line;
    rare_->ownLine = true;
}

const QString& PageItem::html() const
{
    static const QString none;
    return rare_ ? rare_->html : none;
}

void PageItem::setHtml(const QString& html)
{
    if (rare_ || !html.isEmpty())
        rare().html = html;
}

const QByteArray& PageItem::image() const
{
    static const QByteArray none;
    return rare_ ? rare_->image : none;
}

void PageItem::setImage(const QByteArray& image)
{
    if (rare_ || !image.isEmpty())
        rare().image = image;
}

void PageItem::setKeepAspectRatio(bool keep)
{
    if (rare_ || !keep)
        rare().keepAspectRatio = keep;
}

void PageItem::setStretchPicture(bool stretch)
{
    if (rare_ || !stretch)
        rare().stretchPicture = stretch;
}

void PageItem::setCenterPicture(bool center)
{
    if (rare_ || center)
        rare().centerPicture = center;
}

void PageItem::translate(qreal dx, qreal dy)
{
    rect.translate(dx, dy);
    if (rare_ && rare_->ownLine)
        rare_->line.translate(dx, dy);
}

// Compares through the accessors, so an item without a rare block equals one whose block holds
// only the defaults.
bool PageItem::operator==(const PageItem& other) const
{
    return kind == other.kind && rect == other.rect && text == other.text && html() == other.html()
        && style() == other.style() && line() == other.line() && shape == other.shape && image() == other.image()
        && keepAspectRatio() == other.keepAspectRatio() && stretchPicture() == other.stretchPicture()
        && centerPicture() == other.centerPicture();
}
