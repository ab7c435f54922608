#include "foundation/id_map.h"

IdMaps& IdMapShared() {
  static IdMaps maps;
  return maps;
}
