// The section that holds a model's journal. It comes just before the graphic sections.
#pragma once

struct FileStream;
struct ModelRecord;

// Writes nothing for a model without a journal.
void RedoWriteSection(FileStream& stream, const ModelRecord& model);
// The model's journal becomes that of the next section, or none when that is another.
void RedoReadSection(FileStream& stream, ModelRecord& model);
// Reads on to the journal and makes its removals again in a regenerated model.
void RedoReplay(FileStream& stream, ModelRecord& model);
