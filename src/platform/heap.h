// How the process gets its memory.
#pragma once

// A large model is hundreds of thousands of small records, and taking their memory from the system
// 4 KB at a time costs more than filling them. This lets the heap grow by large pages, where the
// system has them. It reserves addresses only.
void SysPreferLargePages();
