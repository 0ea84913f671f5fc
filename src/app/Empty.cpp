// Keeps the app support library non-empty while it has no other sources.
