// Which records a model file holds. One that is flagged deleted is left out, except by a build that
// keeps marked rows; even that leaves out one that is also flagged new.
#pragma once

#include "model/model.h"

bool ObjIsWritten(Flags<ObjFlag> flags);
PtrList<DictObject> ModelListWritten(const ModelRecord& model, ObjClass class_id);
