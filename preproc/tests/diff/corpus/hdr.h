/* Leaves one word showing that the header beside the includer was found. */
beside
