#pragma once

// Readable failure messages for the Qt values the window tests compare.

#include <QColor>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << "(" << colour.red() << "," << colour.green() << "," << colour.blue() << ")";
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{' << texts.join(", ").toStdString() << '}';
}
