#pragma once

#include <QLatin1String>
#include <QString>

#include <string_view>

// A name declared once, as a constant of the struct Tag: the names of
// datasets, data sources and actions. Only Tag can make one, so a misspelt
// name is a compile error instead of a failed look-up at run time.
template <class Tag>
class DeclaredName
{
public:
    constexpr const char* name() const { return name_; }
    QString toString() const { return QLatin1String(name_); }
    friend bool operator==(DeclaredName a, DeclaredName b) { return std::string_view(a.name_) == b.name_; }

private:
    friend Tag;
    constexpr explicit DeclaredName(const char* name)
        : name_(name)
    {
    }
    const char* name_;
};
