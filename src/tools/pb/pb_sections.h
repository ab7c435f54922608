// The PowerBuilder lists in a model file: PBEDTS (the rows of edit styles), PBFRMT (display
// formats) and PBVALD (validation rules), after the extended-attribute sections.
#pragma once

struct FileStream;
struct PbLists;

// Leaves out the entries flagged deleted unless the build keeps marked rows, and always those
// flagged new as well.
void PbSectionsWrite(FileStream& stream, const PbLists& lists);
// Adds the entries of the sections that follow to the lists; false when the file has none.
bool PbSectionsRead(FileStream& stream, PbLists& lists);
