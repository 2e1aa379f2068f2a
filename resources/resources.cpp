// The pictures are compiled into this library by Qt's resource compiler.
