#pragma once
// The handler of exceptions that reach the application: each is traced as an error,
// then shown by the application's default handler.

// From here on the application's exceptions go through the handler.
void InstallExceptionLogger();
