// The dialog that takes the place of the Messages window while a script or a data source is
// reverse-engineered. Without the window system the lines are collected all the same.
#pragma once

#include <functional>
#include <string_view>

#include "model/object.h"
#include "platform/types.h"

// Once, at start-up.
void RevProgressRegisterClass();

// Both leave the dialog busy: it takes no commands until RevProgressIdle. While it is busy, its
// Cancel button and Escape call `on_cancel`; the first asks whether to end the reading, and then
// RevProgressCancelled holds until the run ends with RevProgressIdle.
void RevScriptProgressOpen(Window owner, std::string_view dbms_name, std::string_view script_path);
void RevOdbcProgressOpen(Window owner, std::string_view dbms_name, std::string_view data_source,
                         std::function<void(Window dialog)> on_cancel);
void RevProgressIdle();
bool RevProgressCancelled();
// Past the point where a cancel could leave the model as it was. The dialog stays busy, and is
// brought up to date for the wait that follows.
void RevProgressRefuseCancel();

// `count` is the number of the script's line, or of the tables that have been read. This and the
// next are cheap enough for every line: the screen is brought up to date only now and then.
void RevProgressShow(int count, int percent);
// Keeps the program alive. Only the progress dialog gets input.
void RevProgressPump();

// "Line 12, Table 'T'" and its like, with the line that was shown last.
void RevMsgTable(std::string_view table);
void RevMsgIndex(std::string_view table, std::string_view index);
// A column whose type a model cannot hold, and the type that it was given instead.
void RevMsgTypeReplaced(std::string_view table, std::string_view column, std::string_view type,
                        std::string_view replacement);
void RevMsgText(std::string_view text);
// A check of a table that no column of the model can hold, being about several or none.
void RevMsgCheckLeftOut(std::string_view table, std::string_view condition);
// The name of a check of a table or a domain, which the model does not keep.
void RevMsgCheckNameLeftOut(std::string_view table, std::string_view name,
                            std::string_view condition);
// A PostgreSQL table's schema other than "public", which the model does not keep.
void RevMsgSchemaLeftOut(std::string_view table, std::string_view schema);
// A column that numbers its rows as an identity, which the model numbers by its type.
void RevMsgIdentityLeftOut(std::string_view table, std::string_view column, std::string_view type);
// A sequence that numbers a column, and may number others, which the model numbers by its type.
void RevMsgSequenceLeftOut(std::string_view table, std::string_view column,
                           std::string_view sequence, std::string_view type);
void RevMsgDomainCheckNameLeftOut(std::string_view domain, std::string_view name,
                                  std::string_view condition);
// An object whose name or code is not the one that the script or the database gives it, where the
// naming conventions refuse that or the name is too long; a script's line is named with it.
enum class RevWhere { kScriptLine, kDatabase };
void RevMsgRenamed(RevWhere where, std::string_view table, std::string_view written,
                   const DictObject& object);
// The name as it is where the naming conventions take it, else as they make it.
std::string RevAcceptedName(std::string_view name);
