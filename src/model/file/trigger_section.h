// The section of a model's own template texts and of its tables' triggers. It stands among the
// object sections, before the procedures.
#pragma once

struct FileStream;
struct ModelRecord;
struct SectionLayout;

inline constexpr char kTriggerSection[] = "ORVTRGR";

const SectionLayout& ModelFileTriggerLayout();

enum class TriggerRows { kAll, kNone };

void ModelFileWriteTrgr(FileStream& stream, const ModelRecord& model, TriggerRows rows);
// Whether writing all would write a row.
bool ModelFileHasTrgrRows(const ModelRecord& model);
// The tables are those of id map 2. True when a text or a trigger became another.
bool ModelFileReadTrgr(FileStream& stream, ModelRecord& model);
