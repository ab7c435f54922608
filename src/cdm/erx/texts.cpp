// The ERW_TEXT section: the long texts that text fields of every other section may name.
#include "cdm/erx/steps.h"

bool ErxImportTexts(ErxRun& run) {
  using L = ErxLayoutErwText;
  ErxTable<L> texts(run.file, run.maps.texts);
  if (!texts.Found()) return false;
  while (texts.Next()) {
    run.maps.texts.Add(ErxId(texts.Long(L::kTextId)), texts.Text(L::kTextValue));
  }
  return true;
}
