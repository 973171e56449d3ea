#pragma once
// The output rate of a terminal as the kernel keeps it, in baud, standard
// code or custom rate alike (a port opened by Wine sets every rate as a
// custom one, which the C library's termios shows as no rate). Apart from
// the termios code because the kernel's and the C library's termios headers
// cannot meet in one file.

// The rate of the open terminal `fd` (for a pty master: its slave's); 0 when
// it cannot be read.
int TerminalOutputRate(int fd);
