#pragma once

#include "reports/engine/ItemStyle.h"
#include "reports/engine/TemplateObject.h"

#include <QList>
#include <QString>

// One band of a template page with its objects.
struct TemplateBand
{
    enum class Kind {
        ReportTitle, PageHeader, Header, MasterData, DetailData, SubdetailData,
        GroupHeader, GroupFooter, Footer, ReportSummary, PageFooter, Child,
        Overlay     // printed on every page at its place, behind or over the rest
    };

    Kind kind = Kind::MasterData;
    QString name;
    QString pageName;       // the template page it stands on, for warnings
    qreal top = 0;          // position in the designer: orders the bands
    qreal left = 0;
    qreal width = 0;
    qreal height = 0;
    bool visible = true;

    QString dataSet;        // data bands: the dataset name used in expressions
    int rowCount = 0;       // data bands without a dataset print this many times
    QString condition;      // group headers
    QString filter;         // data bands: rows for which it is not true are left out
    QString childName;      // the child band printed right after this one
    QString outlineText;    // expression giving the band's entry in the outline

    bool stretched = false;
    bool startNewPage = false;
    bool reprintOnNewPage = false;
    bool printIfDetailEmpty = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool printOnTop = false;    // overlays: over the other bands, not behind them
    bool allowSplit = false;    // may start on a page it does not fit and go on to the next
    bool canShrink = false;     // ends under its lowest object; memos of actual height may shrink
    bool keepChild = false;     // goes to the next page with its child when the child does not fit
    bool keepTogether = false;     // data bands: with their details; group headers: with the whole group
    bool resetPageNumbers = false;  // group headers: each group's pages count from 1
    bool keepHeader = false;    // data bands: the header goes to the next page with the first row
    bool keepFooter = false;    // data bands: the last row goes to the next page with the footer
    bool printChildIfInvisible = false;
    bool vertical = false;      // a column across the page rather than a row down it

    QColor fill;
    FrameSpec frame;
    QList<Highlight> highlights;   // another fill for the rows whose condition holds
    QList<TemplateObject> objects;
    // Horizontal bands: the parts of the vertical bands that cross them, in
    // the order they print from left to right. Each holds the objects of one
    // vertical band lying across this band, their tops relative to this band.
    QList<TemplateBand> crossings;

    bool isData() const { return kind == Kind::MasterData || kind == Kind::DetailData || kind == Kind::SubdetailData; }
};
