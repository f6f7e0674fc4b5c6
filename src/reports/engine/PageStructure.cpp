/*
 * Builds the data-band tree of a template page in one pass over its bands in page order. A header
 * and group headers wait until the next data band takes them, last holds the newest node on each
 * of the three levels, and footers fill the first free slot, searching from the deepest level up.
 * A second pass maps every band a node took to that node, and the child of each band is looked up
 * once and cached.
 */
#include "reports/engine/PageStructure.h"

#include "reports/engine/TemplatePage.h"

PageStructure::PageStructure(const TemplatePage& page)
    : page_(page)
{
    using K = TemplateBand::Kind;
    const TemplateBand* pendingHeader = nullptr;
    QList<const TemplateBand*> pendingGroups;
    DataNode* last[3] = {nullptr, nullptr, nullptr};

    for (const TemplateBand& band : page.bands) {
        switch (band.kind) {
        case K::ReportTitle: title_ = &band; break;
        case K::PageHeader: pageHeader_ = &band; break;
        case K::PageFooter: pageFooter_ = &band; break;
        case K::ReportSummary: summary_ = &band; break;
        case K::Child: break;
        case K::Overlay: break;
        case K::Header: pendingHeader = &band; break;
        case K::GroupHeader: pendingGroups.append(&band); break;
        case K::MasterData:
        case K::DetailData:
        case K::SubdetailData: {
            int level = band.kind == K::MasterData ? 0 : (band.kind == K::DetailData ? 1 : 2);
            DataNode* parent = nullptr;
            // The parent is the newest node on the nearest shallower level. A detail band with no
            // node above it becomes a root at level 0, while a subdetail band under a master
            // without a detail keeps level 2.
            for (int l = level - 1; l >= 0 && !parent; --l)
                parent = last[l];
            if (!parent)
                level = 0;
            auto node = std::make_unique<DataNode>();
            node->band = &band;
            node->header = pendingHeader;
            node->groupHeaders = pendingGroups;
            node->groupFooters = QList<const TemplateBand*>(pendingGroups.size(), nullptr);
            node->level = level;
            pendingHeader = nullptr;
            pendingGroups.clear();
            (parent ? parent->details : roots_).append(node.get());
            last[level] = node.get();
            // Clears the deeper levels so that later detail bands and footers cannot attach to the
            // previous node's children.
            for (int l = level + 1; l < 3; ++l)
                last[l] = nullptr;
            nodes_.push_back(std::move(node));
            break;
        }
        case K::GroupFooter:
            for (int l = 2; l >= 0; --l) {
                DataNode* node = last[l];
                if (!node)
                    continue;
                // Group headers were appended outermost first, so the last open slot is the
                // innermost group. With headers G1 and G2, the first group footer fills slot 1 and
                // the next fills slot 0; a footer that finds no open slot on any level belongs to
                // no node.
                qsizetype open = node->groupFooters.lastIndexOf(nullptr);
                if (open >= 0) {
                    node->groupFooters[open] = &band;
                    break;
                }
            }
            break;
        case K::Footer:
            for (int l = 2; l >= 0; --l) {
                if (last[l] && !last[l]->footer) {
                    last[l]->footer = &band;
                    break;
                }
            }
            break;
        }
    }
    for (const auto& node : nodes_) {
        owner_.insert(node->band, node.get());
        if (node->header)
            owner_.insert(node->header, node.get());
        if (node->footer)
            owner_.insert(node->footer, node.get());
        for (const TemplateBand* b : node->groupHeaders)
            owner_.insert(b, node.get());
        for (const TemplateBand* b : node->groupFooters)
            if (b)
                owner_.insert(b, node.get());
    }
    // Nulls are cached too: for a band whose child name is itself, names no band, or names a band
    // that is not a Child.
    for (const TemplateBand& band : page.bands)
        if (!band.childName.isEmpty())
            children_.insert(&band, childByName(band));
}

const TemplateBand* PageStructure::child(const TemplateBand& band) const
{
    if (band.childName.isEmpty())
        return nullptr;
    const auto known = children_.constFind(&band);
    return known != children_.cend() ? *known : childByName(band);
}

const TemplateBand* PageStructure::childByName(const TemplateBand& band) const
{
    const TemplateBand* found = page_.band(band.childName);
    return found && found != &band && found->kind == TemplateBand::Kind::Child ? found : nullptr;
}

QString PageStructure::defaultDataBand(const TemplateBand& band) const
{
    if (const DataNode* node = owner_.value(&band, nullptr))
        return node->band->name;
    // A band owned by no node, such as a page header, falls back to the first root; with no data
    // bands the name is empty.
    return roots_.isEmpty() ? QString() : roots_.first()->band->name;
}
