/*
 * Accepts input only when Cp1254::canEncode reports it encodable; anything else is Invalid, never
 * Intermediate.
 */
#include "access/Cp1254Validator.h"

#include "common/Cp1254.h"

Cp1254Validator::Cp1254Validator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State Cp1254Validator::validate(QString& input, int&) const
{
    return Cp1254::canEncode(input) ? Acceptable : Invalid;
}
