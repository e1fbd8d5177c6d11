// Placeholder translation unit for a library that has no sources yet.
int puzzle_empty_translation_unit = 0;
