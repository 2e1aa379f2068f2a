# Compiler settings every target of ours links: warnings, sanitizers, Qt hygiene.
add_library(zumeko_settings INTERFACE)
target_compile_options(zumeko_settings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor -Woverloaded-virtual
  # Window descriptions are designated-initializer tables that leave defaulted fields out.
  -Wno-missing-field-initializers
  # GCC 12 warns of overlapping copies inside std::string's own replace when optimising
  # (GCC bug 105329, mended in GCC 13): no code of ours is concerned.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
target_compile_definitions(zumeko_settings INTERFACE
  QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII QT_USE_QSTRINGBUILDER)

if(ZUMEKO_SANITIZE)
  target_compile_options(zumeko_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zumeko_settings INTERFACE -fsanitize=address,undefined)
endif()
