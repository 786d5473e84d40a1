// The gene panel shown beside the kitten being edited: one row per gene with
// a marker at the gene's value and the gene's label, and a red disc around the
// kitten out to the distance at which dragging kills it. One panel serves the
// whole run.
#pragma once

#include <memory>

#include "display/Display.h"

namespace quillowan {

class Kitten;

class DNAEditor : public std::enable_shared_from_this<DNAEditor> {
  public:
    DNAEditor() = default;
    virtual ~DNAEditor() = default;
    DNAEditor(const DNAEditor&) = delete;
    DNAEditor& operator=(const DNAEditor&) = delete;

    std::shared_ptr<Kitten> kitten;
    // Null while the panel is closed.
    std::shared_ptr<nme::Sprite> menuSprite;
    std::shared_ptr<nme::Sprite> radiusSprite;

    static inline std::shared_ptr<DNAEditor> instance;

    static void edit(const std::shared_ptr<Kitten>& kitten);
    static void updateInstance();
    static void refreshInstance();
    static void closeInstance();

    // Keeps the panel and the disc at the kitten; closes when it has left play.
    virtual void update();
    virtual void close();
    // The height of the rows, 15 pixels per gene.
    virtual int height();
    // The panel box's "click" listener.
    virtual void click(nme::MouseEvent& event);
    // Builds the panel and the disc anew from the kitten's genes.
    virtual void refresh();

    // The "click" listener of row i: cycles gene i and rebuilds the kitten.
    static void geneRowClickHandler(const std::shared_ptr<DNAEditor>& editor, int i,
                                    nme::MouseEvent& event);
};

}  // namespace quillowan
