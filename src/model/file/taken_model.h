// Merging a model in memory into one without objects of its own by taking its records: they
// become the model's with the order, ids and fields that reading the source's file would have
// given them, without the file.
#pragma once

#include <functional>

struct DictObject;
struct ModelRecord;

// Whether the records were taken; the source is then empty. Each object goes to `complete` in
// their order once it is settled, for the merge to complete as it completes what it reads. False,
// having changed nothing, where reading the source's file would do more than add its objects:
// where the model has objects, where the source has symbols, attributes, a journal or triggers,
// or two objects that reading would find to be the same.
bool MergeTakeRecords(ModelRecord& model, ModelRecord& source,
                      const std::function<void(DictObject&)>& complete);
