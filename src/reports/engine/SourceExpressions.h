#pragma once

#include "reports/engine/ExprNode.h"

#include <QHash>
#include <QString>

// The expressions of a template's texts (a band's condition, filter or
// outline text, a highlight's condition, a chart's source), each parsed once
// and found by the address of the template's own text. Rows ask for them one
// after another; the template's texts stay where they are while a report is
// prepared, so only texts of the template may be asked for.
class SourceExpressions
{
public:
    // The parsed expression, brackets around it allowed; null when it does not parse.
    const ExprPtr& of(const QString& source);

private:
    QHash<const QString*, ExprPtr> parsed_;
};
