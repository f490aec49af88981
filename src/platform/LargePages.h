#pragma once

// Opening a large page touches some hundred megabytes of fresh memory. Handed out 4 KB at a time,
// each first touch costs a trip into the kernel, and on a virtual machine those trips took a
// third of a cold 10 MB open. The C library backs large allocations with 2 MB pages only when
// told so at start, through its environment: this starts the program again, once, so told
// (when the kernel gives such pages on request). The restarted program finds the environment
// as it was, so the programs it starts do not inherit the setting. Call first thing in main(),
// before any thread or window exists; it returns at once in the restarted program, or when a
// restart is not possible.
void restartWithLargeMemoryPages(char **argv);

// True when the words of the command line from `first` on, joined by blanks (the program's rule
// for a path), name a file of some megabytes: only such an open gains more than the restart
// costs (some 30 ms of a start).
bool commandLineNamesLargeFile(int argc, char **argv, int first = 1);

// Gives the memory the C library holds free back to the system, in every thread's arena: a
// closed large page leaves hundreds of megabytes free inside the heap, which the library keeps
// for later allocations that may never come.
void returnFreedMemory();
