#pragma once

class QPrinter;
struct PreparedReport;

// Puts a prepared report on paper: the pages drawn as the PDF export draws
// them, onto the printer the print dialog chose.
class ReportPrinter
{
public:
    // Prints pages from..to (zero-based, inclusive; to < 0: up to the last).
    static bool print(const PreparedReport& report, QPrinter& printer, int from = 0, int to = -1);
};
