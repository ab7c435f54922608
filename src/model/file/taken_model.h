// Merging a model in memory into one without objects of its own by taking its records: they
// become the model's with the order, ids and fields that reading the source's file would have
// given them, without the file.
#pragma once

#include <optional>
#include <vector>

struct DictObject;
struct ModelRecord;

// The objects taken, in their order; the source is then empty. They are the merge's to complete
// as it completes what it reads. Nothing, having changed nothing, where reading the source's file
// would do more than add its objects: where the model has objects, where the source has symbols,
// attributes, a journal or triggers, or two objects that reading would find to be the same.
std::optional<std::vector<DictObject*>> MergeTakeRecords(ModelRecord& model, ModelRecord& source);
