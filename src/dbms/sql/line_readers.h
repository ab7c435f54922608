// How the programs that read a script a line at a time, and take no notice of its quotes, read it:
// SQL*Plus, which runs the scripts of Oracle, and isql, which runs those of SQL Server and Sybase;
// and how Basic and Paradox read the texts in quotes of the programs written in their languages.
#pragma once

#include <string_view>

#include "dbms/sql/client_script.h"

SqlClientReading SqlPlusRead(std::string_view script);
SqlClientReading SqlIsqlRead(std::string_view script);

// Where the first text in quotes of a Basic program (Access Basic, Visual Basic) is still open at
// the end of its line, or npos. Basic ends such a text there and reads its next line as code. A
// quote doubled inside the text is one of it, and a "'" outside quotes begins a comment.
size_t SqlBasicOpenText(std::string_view program);

// Where the first text in quotes of a Paradox script (PAL or ObjectPAL) would be read otherwise
// than it was written, or npos: at a backslash, with which such a text escapes the character that
// follows; at a quote doubled, which ends one text and begins another; or at the end of its line,
// which it cannot go beyond. A ";" outside quotes begins a comment.
size_t SqlPalMisreadText(std::string_view script);
