#include "widgets/EditMask.h"

#include "common/RegionalFormats.h"

EditMask::EditMask(const QString& spec)
    : EditMask(spec, QLocale())
{
}

EditMask::EditMask(const QString& spec, const QLocale& locale)
    : spec_(spec)
{
    // Split "template;save;blank" from the right, so a template may itself
    // hold a semicolon.
    QString templ = spec;
    const QStringList parts = spec.split(QLatin1Char(';'));
    if (parts.size() >= 3 && parts.last().size() == 1) {
        blank_ = parts.last().at(0);
        saveLiterals_ = parts.at(parts.size() - 2) != QLatin1String("0");
        templ = parts.mid(0, parts.size() - 2).join(QLatin1Char(';'));
    } else if (parts.size() == 2) {
        saveLiterals_ = parts.at(1) != QLatin1String("0");
        templ = parts.at(0);
    }
    if (templ.startsWith(QLatin1Char('!'))) {
        alignRight_ = true;
        templ.remove(0, 1);
    }
    static const QString codes = QStringLiteral("90LlAaCc#");
    const QChar dateSeparator = RegionalFormats::dateSeparator(locale);
    const QChar timeSeparator = RegionalFormats::timeSeparator(locale);
    for (int i = 0; i < templ.size(); ++i) {
        QChar c = templ.at(i);
        if (c == QLatin1Char('\\') && i + 1 < templ.size()) {
            slots_.append({templ.at(++i), true});
        } else if (codes.contains(c)) {
            slots_.append({c, false});
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            continue; // case folding is not used by our masks
        } else if (c == QLatin1Char('/')) {
            slots_.append({dateSeparator, true});
        } else if (c == QLatin1Char(':')) {
            slots_.append({timeSeparator, true});
        } else {
            slots_.append({c, true});
        }
    }
}

bool EditMask::isLiteral(int pos) const
{
    return pos >= 0 && pos < slots_.size() && slots_[pos].literal;
}

QChar EditMask::literalAt(int pos) const
{
    return isLiteral(pos) ? slots_[pos].code : QChar();
}

bool EditMask::isRequired(int pos) const
{
    if (pos < 0 || pos >= slots_.size() || slots_[pos].literal)
        return false;
    const QChar c = slots_[pos].code;
    return c == QLatin1Char('0') || c == QLatin1Char('L') || c == QLatin1Char('A')
        || c == QLatin1Char('C');
}

bool EditMask::accepts(int pos, QChar c) const
{
    if (pos < 0 || pos >= slots_.size() || slots_[pos].literal)
        return false;
    switch (slots_[pos].code.toLatin1()) {
    case '9':
    case '0':
        return c.isDigit() && c.unicode() < 128;
    case '#':
        return (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('+') || c == QLatin1Char('-');
    case 'L':
    case 'l':
        return c.isLetter();
    case 'A':
    case 'a':
        return c.isLetterOrNumber();
    default:
        return !c.isNull() && c != blank_;
    }
}

QString EditMask::blankText() const
{
    QString text;
    text.reserve(slots_.size());
    for (const Slot& slot : slots_)
        text.append(slot.literal ? slot.code : blank_);
    return text;
}

QList<QPair<int, int>> EditMask::sections() const
{
    QList<QPair<int, int>> result;
    int start = -1;
    for (int i = 0; i <= slots_.size(); ++i) {
        const bool editable = i < slots_.size() && !slots_[i].literal;
        if (editable && start < 0)
            start = i;
        if (!editable && start >= 0) {
            result.append({start, i - 1});
            start = -1;
        }
    }
    return result;
}

bool EditMask::isBlankAt(const QString& display, int pos) const
{
    if (pos >= display.size())
        return true;
    const QChar c = display.at(pos);
    return c == blank_ || c == QLatin1Char(' ');
}

bool EditMask::isEmpty(const QString& display) const
{
    for (int i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].literal && !isBlankAt(display, i))
            return false;
    }
    return true;
}

QStringList EditMask::sectionTexts(const QString& display) const
{
    QStringList texts;
    for (const auto& [first, last] : sections()) {
        QString typed;
        for (int i = first; i <= last; ++i) {
            if (!isBlankAt(display, i))
                typed.append(display.at(i));
        }
        texts.append(typed);
    }
    return texts;
}

int EditMask::sectionOf(int pos) const
{
    const QList<QPair<int, int>> secs = sections();
    for (int s = 0; s < secs.size(); ++s) {
        if (pos >= secs[s].first && pos <= secs[s].second)
            return s;
    }
    return -1;
}

QString EditMask::alignedSection(const QString& display, int section) const
{
    QString out = display.leftJustified(length(), blank_, true);
    const QList<QPair<int, int>> secs = sections();
    if (section < 0 || section >= secs.size())
        return out;
    const auto [first, last] = secs[section];
    QString typed;
    for (int i = first; i <= last; ++i) {
        if (!isBlankAt(display, i))
            typed.append(display.at(i));
    }
    const int width = last - first + 1;
    const int offset = alignRight_ ? width - static_cast<int>(typed.size()) : 0;
    for (int i = first; i <= last; ++i)
        out[i] = blank_;
    for (int k = 0; k < typed.size(); ++k)
        out[first + offset + k] = typed.at(k);
    return out;
}

QString EditMask::normalized(const QString& display) const
{
    QString out = display.leftJustified(length(), blank_, true);
    for (int i = 0; i < slots_.size(); ++i) {
        if (slots_[i].literal)
            out[i] = slots_[i].code;
    }
    const int count = static_cast<int>(sections().size());
    for (int s = 0; s < count; ++s)
        out = alignedSection(out, s);
    return out;
}

bool EditMask::isComplete(const QString& display) const
{
    const QString aligned = normalized(display);
    for (int i = 0; i < slots_.size(); ++i) {
        if (isRequired(i) && isBlankAt(aligned, i))
            return false;
    }
    return true;
}

QString EditMask::storedText(const QString& display) const
{
    const QString aligned = normalized(display);
    QString out;
    for (int i = 0; i < slots_.size(); ++i) {
        if (slots_[i].literal) {
            if (saveLiterals_)
                out.append(slots_[i].code);
        } else {
            out.append(isBlankAt(aligned, i) ? QLatin1Char(' ') : aligned.at(i));
        }
    }
    return out;
}

QString EditMask::displayFor(const QString& text) const
{
    QString out = blankText();
    int t = 0;
    for (int i = 0; i < slots_.size() && t < text.size(); ++i) {
        if (slots_[i].literal) {
            if (text.at(t) == slots_[i].code)
                ++t;
            continue;
        }
        const QChar c = text.at(t++);
        if (c != QLatin1Char(' ') && accepts(i, c))
            out[i] = c;
    }
    return out;
}
