#include "kittens/DNAEditor.h"

namespace quillowan {

void DNAEditor::edit(const std::shared_ptr<Kitten>&) {}

void DNAEditor::updateInstance() {}

void DNAEditor::refreshInstance() {}

void DNAEditor::closeInstance() {}

}  // namespace quillowan
