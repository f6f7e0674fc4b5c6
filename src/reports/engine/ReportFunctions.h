#pragma once

#include "reports/engine/ExprNode.h"

#include <QVariant>

#include <optional>

class ExpressionContext;

// The functions a template's expressions may call, as the designer's script
// defines them: IIF, IntToStr, FloatToStr, StrToInt, Round, Trunc, Abs,
// FormatFloat, FormatDateTime, DateToStr, TimeToStr, Copy, Length,
// UpperCase, LowerCase, Trim, Pos, Date, Time, Now. Texts count from 1.
class ReportFunctions
{
public:
    // Nothing when the function is unknown, its arguments are too few or too
    // many, or one of them cannot be evaluated or has the wrong type.
    static std::optional<QVariant> call(const ExprNode& node, ExpressionContext& context);
};
