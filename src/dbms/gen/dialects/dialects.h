// The DBMSs that need generators of their own. Each function puts those into a run's table, over
// the common ones; gen_table.cpp says for which alias.
#pragma once

struct GenRun;

// All the common key generators, whatever the definition's switches say.
void GenUseStandardKeys(GenRun& run);

void GenUseOracle6(GenRun& run);
void GenUseOracle7(GenRun& run);
void GenUseDb2(GenRun& run);
void GenUseXdb(GenRun& run);

void GenUseSybase(GenRun& run);
void GenUseSybase10(GenRun& run);

void GenUseParadox(GenRun& run);
void GenUseParadoxForWindows(GenRun& run);
void GenUseSuperbase(GenRun& run);
void GenUseClipper(GenRun& run);
void GenUseFoxpro(GenRun& run);

void GenUseAccess1(GenRun& run);
void GenUseAccess2(GenRun& run);
void GenUseVisualBasic(GenRun& run);

void GenUseAs400(GenRun& run);
void GenUseMagic(GenRun& run);
void GenUseSqlite(GenRun& run);
