#pragma once

#include "reports/engine/DataNode.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

struct TemplateBand;
struct TemplatePage;

// How the bands of a template page belong together, worked out from their
// order on the page: a header belongs to the data band below it, group
// headers open groups of the next data band, a detail band belongs to the
// master band above it, and footers close the nearest open data band or
// group above them (the deepest first).
class PageStructure
{
public:
    explicit PageStructure(const TemplatePage& page);
    PageStructure(const PageStructure&) = delete;
    PageStructure& operator=(const PageStructure&) = delete;

    const TemplateBand* title() const { return title_; }
    const TemplateBand* pageHeader() const { return pageHeader_; }
    const TemplateBand* pageFooter() const { return pageFooter_; }
    const TemplateBand* summary() const { return summary_; }
    const QList<DataNode*>& roots() const { return roots_; }

    // The band printed right after this one (its child), or null.
    const TemplateBand* child(const TemplateBand& band) const;
    // The data band an aggregate in this band adds up when it names none.
    QString defaultDataBand(const TemplateBand& band) const;

private:
    const TemplatePage& page_;
    const TemplateBand* title_ = nullptr;
    const TemplateBand* pageHeader_ = nullptr;
    const TemplateBand* pageFooter_ = nullptr;
    const TemplateBand* summary_ = nullptr;
    std::vector<std::unique_ptr<DataNode>> nodes_;
    QList<DataNode*> roots_;
    QHash<const TemplateBand*, const DataNode*> owner_;
    // The child of each band of the page that names one: asked whenever a band prints.
    QHash<const TemplateBand*, const TemplateBand*> children_;
    const TemplateBand* childByName(const TemplateBand& band) const;
};
