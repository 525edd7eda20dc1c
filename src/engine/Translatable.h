#pragma once

// Marks an English text of the engine for the translators. The engine has no Qt and keeps its
// texts in English; each carries a context (the engine unit it belongs to, "Inputs", "Report",
// …) under which lupdate files it and the window finds its translation:
// QCoreApplication::translate(context, text). A text with values in it is a template with the
// places %1, %2, … that the engine fills for English and the window fills after translating;
// such a template travels with its context and its values as a Phrase (engine/Wording.h).
#define GM_TEXT(context, text) text
