#pragma once

#include <QString>
#include <QStringList>

// The text of a memo whose HTML-tags option is on: <b>, <i>, <u>, <s>, <sub>,
// <sup>, <font color="...">, <br> format it; anything else in angle brackets
// is text.
class HtmlText
{
public:
    struct Result
    {
        QString plain;          // as it reads: tags left out, <br> as a line break
        QString html;           // rich text for drawing, everything else escaped
        QStringList unknown;    // tags that print as text, each once
    };

    static Result convert(const QString& text);
};
