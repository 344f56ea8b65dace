// Geometry helpers are constexpr in types.h; this unit anchors the platform library until it has code of its own.
