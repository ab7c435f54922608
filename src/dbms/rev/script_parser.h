// Reads a creation script into a model, in the language of that model's DBMS. It needs no window.
// What it does not recognise is skipped without a message. A reading that the user ends leaves a
// part of the model.
#pragma once

#include <string_view>

struct ModelRecord;
class ScriptText;

// The bytes are UTF-8 if they are valid as that, else in the code page that the definition names.
void SqlParseScript(ModelRecord& model, std::string_view bytes);
// Reads the script as the parse goes on.
void SqlParseScript(ModelRecord& model, ScriptText& script);
