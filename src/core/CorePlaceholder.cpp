// Filled by the record engine.
