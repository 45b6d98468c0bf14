// The tool writes UTF-8 with LF line ends, the same bytes on both systems.
// On Windows its output streams are therefore put in binary mode (no CR
// added), and a console that shows them is switched to UTF-8 for the run
// and put back at exit.
#pragma once

#ifdef _WIN32
void UseUtf8Output();
#else
inline void UseUtf8Output() {}
#endif
