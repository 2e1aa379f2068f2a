// End-to-end tests; see the other files of this folder for the harness.
