// How the programs that read a script a line at a time, and take no notice of its quotes, read it:
// SQL*Plus, which runs the scripts of Oracle, and isql, which runs those of SQL Server and Sybase;
// and how Basic, Paradox and xBase read the texts in quotes of the programs written in their
// languages.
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

// Where the first command of an xBase program (FoxPro, Clipper) would be read otherwise than it
// was written, or npos. Such a program has a command on each line, and a line whose last character
// is ";" goes on to the next. A text in "", '' or [] ends at its first closing mark, with no
// escape, and cannot go beyond its line ("[" after a name or a closing bracket is a subscript);
// "*" at the start of a command and "&&" anywhere begin a comment to the end of the line. So it is
// misread at a text in quotes left open at the end of its line, or followed by its quote again
// (the generator's doubled quote, which xBase reads as two texts), at "&&" outside quotes, and at
// the end of a command whose parentheses or braces are left open, or at one that closes none.
size_t SqlXbaseMisread(std::string_view program);
