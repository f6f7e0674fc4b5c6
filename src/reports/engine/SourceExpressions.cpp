#include "reports/engine/SourceExpressions.h"

#include "reports/engine/ExpressionParser.h"

const ExprPtr& SourceExpressions::of(const QString& source)
{
    auto it = parsed_.constFind(&source);
    if (it == parsed_.cend())
        it = parsed_.insert(&source, ExpressionParser::parse(ExpressionParser::unbracket(source)));
    return *it;
}
