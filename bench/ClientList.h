// Whether the window manager shows a program's window, asked from outside the program.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

// True when the root's _NET_CLIENT_LIST holds a viewable window whose _NET_WM_PID is pid.
bool showsWindowOf(Display* display, pid_t pid);
