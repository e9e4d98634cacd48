// Planted: shared code writing a VST3 identifier.
#define PLANTED_ID STEINBERG_UID(1, 2, 3, 4)
